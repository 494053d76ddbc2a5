#include "conditions/TermMinExp.h"

#include "conditions/Terms.h"
#include "stores/Results.h"

namespace quadrel {

TermMinExp::TermMinExp(std::string prefix) : _prefix(std::move(prefix)) {}

TermMinExp::TermMinExp(const pugi::xml_node& element) : _prefix(Terms::text(element)) {}

double TermMinExp::evaluate() { return Results::Instance().minExperiences(_prefix); }

} // namespace quadrel
