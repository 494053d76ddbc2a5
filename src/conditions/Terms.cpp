/*
 * Picks the term class by element name and builds it from the element. The constructors of the
 * compound terms call Parse again for each child element, so one call on the root builds the whole
 * tree; the leaf terms take their content through text.
 */
#include "conditions/Terms.h"

#include "core/TraceSink.h"
#include "conditions/Conditions.h"
#include "conditions/NestingGuard.h"
#include "conditions/TermAddition.h"
#include "conditions/TermDivision.h"
#include "conditions/TermExp.h"
#include "conditions/TermMinExp.h"
#include "conditions/TermMultiplication.h"
#include "conditions/TermNumber.h"
#include "conditions/TermSubtraction.h"

#include <pugixml.hpp>

#include <cstring>

namespace quadrel {

std::shared_ptr<ITerm> Terms::Parse(const pugi::xml_node& element) {
    // Must be a named local: it has to live until the constructors below, which recurse into
    // Parse, have returned.
    NestingGuard level;
    const char* name = element.name();
    if (std::strcmp(name, "add") == 0) return std::make_shared<TermAddition>(element);
    if (std::strcmp(name, "sub") == 0) return std::make_shared<TermSubtraction>(element);
    if (std::strcmp(name, "mul") == 0) return std::make_shared<TermMultiplication>(element);
    if (std::strcmp(name, "div") == 0) return std::make_shared<TermDivision>(element);
    if (std::strcmp(name, "val") == 0) return std::make_shared<TermNumber>(element);
    if (std::strcmp(name, "exp") == 0) return std::make_shared<TermExp>(element);
    if (std::strcmp(name, "minexp") == 0) return std::make_shared<TermMinExp>(element);
    // The children of an unknown element are not parsed, and the 0 takes part in the arithmetic:
    // inside <mul> it makes the product 0.
    TraceSink::Write(std::string("Term: ") + name);
    return std::make_shared<TermNumber>(0.0);
}

std::string Terms::text(const pugi::xml_node& element) {
    std::string text;
    for (pugi::xml_node child : element.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    // Text of blanks alone ends here, so the subtraction below works on real positions: " ab " has
    // first 1 and last 2, length 2.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace quadrel
