#pragma once
// Where a label's lines sit across its box.

namespace ui {

enum class TextAlign { Left, Center, Right };

} // namespace ui
