/*
 * Settles a name prefix at construction and hands it to sumExperiences at each evaluation, keeping
 * no sum of its own.
 */
#include "conditions/TermExp.h"

#include "conditions/Terms.h"
#include "core/IExperienceSource.h"

namespace quadrel {

TermExp::TermExp(std::string prefix) : _prefix(std::move(prefix)) {}

TermExp::TermExp(const pugi::xml_node& element) : _prefix(Terms::text(element)) {}

double TermExp::evaluate(const IExperienceSource& results) const { return results.sumExperiences(_prefix); }

} // namespace quadrel
