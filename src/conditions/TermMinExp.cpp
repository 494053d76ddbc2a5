/*
 * Holds just a prefix, trimmed by Terms::text when it comes from an element, and passes it to
 * minExperiences at each evaluation.
 */
#include "conditions/TermMinExp.h"

#include "conditions/Terms.h"
#include "core/IExperienceSource.h"

namespace quadrel {

TermMinExp::TermMinExp(std::string prefix) : _prefix(std::move(prefix)) {}

TermMinExp::TermMinExp(const pugi::xml_node& element) : _prefix(Terms::text(element)) {}

double TermMinExp::evaluate(const IExperienceSource& results) const { return results.minExperiences(_prefix); }

} // namespace quadrel
