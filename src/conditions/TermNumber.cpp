/*
 * Yields a constant: the constructor trims and parses the element's text, and evaluation ignores
 * the results it is handed.
 */
#include "conditions/TermNumber.h"

#include "conditions/Terms.h"
#include "helper/NumberParse.h"

namespace quadrel {

TermNumber::TermNumber(double value) : _value(value) {}

TermNumber::TermNumber(const pugi::xml_node& element) : _value(NumberParse::toReal(Terms::text(element))) {}

double TermNumber::evaluate(const IExperienceSource&) const { return _value; }

} // namespace quadrel
