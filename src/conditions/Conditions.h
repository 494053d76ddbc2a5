#pragma once
// The condition language of the catalogue's list lines. A condition text is one
// XML element ("~" stands for "/", which list fields cannot hold) whose leaves
// compare numeric terms read from the stored results:
//   <or><ge><exp>Animals+Cat<~exp><val>0<~val><~ge><ge>...<~ge><~or>
// An empty text, or one not starting with "<", is always true and not parsed. A
// faulty text is written to the error log and becomes the always-true condition.
#include "core/ICondition.h"

#include <cstddef>
#include <memory>
#include <string>

namespace pugi {
class xml_node;
}

namespace quadrel {

class Conditions {
public:
    /// The longest condition text that is parsed; a longer one is faulty.
    static constexpr size_t MAX_TEXT_LENGTH = 8192;

    /// The condition of text, never null. context names its owner in the error log
    /// (a folder key, or an object's folder path, "+" and list name).
    static std::shared_ptr<ICondition> ParseCondition(const std::string& text, const std::string& context);
    /// The condition of element: an unknown name is logged and always true. Throws
    /// ConditionError for a comparison without two terms, a not without a part, or too deep a nesting.
    static std::shared_ptr<ICondition> Parse(const pugi::xml_node& element);
};

} // namespace quadrel
