/*
 * Turns a condition text into a tree of condition objects. ParseCondition checks and loads the
 * text, then Parse picks a class by element name, and the constructors of and, or and not call
 * Parse again for their children. A fault at any depth travels as an exception up to
 * ParseCondition, which replaces the whole tree.
 */
#include "conditions/Conditions.h"

#include "core/TraceSink.h"
#include "conditions/ConditionAnd.h"
#include "conditions/ConditionEquality.h"
#include "conditions/ConditionError.h"
#include "conditions/ConditionNot.h"
#include "conditions/ConditionOr.h"
#include "conditions/ConditionTrue.h"
#include "conditions/NestingGuard.h"
#include "platform/Log.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>

namespace quadrel {

namespace {

// The comparison of a comparison element's name, or false for any other name.
bool comparisonOf(const char* name, ConditionEquality::Comparison& comparison) {
    using C = ConditionEquality::Comparison;
    static const struct {
        const char* name;
        C comparison;
    } table[] = {{"l", C::Less},           {"le", C::LessOrEqual}, {"g", C::Greater},
                 {"ge", C::GreaterOrEqual}, {"e", C::Equal},        {"ne", C::NotEqual}};
    for (const auto& entry : table) {
        if (std::strcmp(name, entry.name) == 0) {
            // Written only on a match, so callers may read it only after a true return.
            comparison = entry.comparison;
            return true;
        }
    }
    return false;
}

// The one root element of a parsed document; throws ConditionError when there is more than one.
pugi::xml_node rootOf(const pugi::xml_document& document) {
    pugi::xml_node root;
    for (pugi::xml_node child : document.children()) {
        if (child.type() != pugi::node_element) continue;
        // pugixml accepts several elements at the top level, so the single root has to be enforced
        // here.
        if (root) throw ConditionError("more than one root element (<" + std::string(root.name()) + "> and <" +
                                       child.name() + ">)");
        root = child;
    }
    if (!root) throw ConditionError("no root element");
    return root;
}

} // namespace

std::shared_ptr<ICondition> Conditions::ParseCondition(const std::string& text, const std::string& context) {
    // The test looks at the very first character, so a text with a leading space is also always
    // true, with no log line.
    if (text.empty() || text[0] != '<') return std::make_shared<ConditionTrue>();
    try {
        if (text.size() > MAX_TEXT_LENGTH)
            throw ConditionError("a condition text of " + std::to_string(text.size()) +
                                 " characters is longer than the limit of " + std::to_string(MAX_TEXT_LENGTH));
        std::string xml = text;
        // Every tilde is replaced, so <val>0<~val> becomes <val>0</val>; a tilde inside a term's
        // text turns into a slash too.
        std::replace(xml.begin(), xml.end(), '~', '/');
        pugi::xml_document document;
        const pugi::xml_parse_result parsed =
            document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!parsed)
            throw ConditionError(std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset));
        // The document is destroyed on return, so conditions must not hold on to its nodes.
        return Parse(rootOf(document));
    } catch (const std::exception& e) {
        TraceSink::Write(context + ": " + e.what());
        // One faulty part makes the whole text true: an empty <not/> inside an <and> discards the
        // other parts as well.
        return std::make_shared<ConditionTrue>();
    }
}

std::shared_ptr<ICondition> Conditions::Parse(const pugi::xml_node& element) {
    // Lives until this call returns, and so through the constructors below that parse the
    // children, which lets nested levels add up.
    NestingGuard level;
    const char* name = element.name();
    ConditionEquality::Comparison comparison;
    if (std::strcmp(name, "and") == 0) return std::make_shared<ConditionAnd>(element);
    if (std::strcmp(name, "or") == 0) return std::make_shared<ConditionOr>(element);
    if (std::strcmp(name, "not") == 0) return std::make_shared<ConditionNot>(element);
    if (std::strcmp(name, "true") == 0) return std::make_shared<ConditionTrue>();
    if (comparisonOf(name, comparison)) return std::make_shared<ConditionEquality>(comparison, element);
    // Unlike a thrown fault, an unknown name replaces only its own element: its siblings in an
    // <and> still count, and inside a <not> it yields 0.
    TraceSink::Write(std::string("Condition: ") + name);
    return std::make_shared<ConditionTrue>();
}


} // namespace quadrel
