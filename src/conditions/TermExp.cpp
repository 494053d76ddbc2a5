#include "conditions/TermExp.h"

#include "conditions/Terms.h"
#include "stores/Results.h"

namespace quadrel {

TermExp::TermExp(std::string prefix) : _prefix(std::move(prefix)) {}

TermExp::TermExp(const pugi::xml_node& element) : _prefix(Terms::text(element)) {}

double TermExp::evaluate() { return Results::Instance().sumExperiences(_prefix); }

} // namespace quadrel
