/*
 * Checks what the compound conditions and terms share: how parts are added, read, replaced and
 * evaluated. Conditions yield -1 for true and 0 for false, and terms yield numbers. Small objects
 * are built by hand, without the parser, and evaluated against the Results instance.
 */
#include "conditions/CompoundParts.h"
#include "stores/Results.h"

#include "conditions/ConditionAnd.h"
#include "conditions/ConditionNot.h"
#include "conditions/ConditionOr.h"
#include "conditions/ConditionTrue.h"
#include "conditions/TermAddition.h"
#include "conditions/TermDivision.h"
#include "conditions/TermMultiplication.h"
#include "conditions/TermNumber.h"
#include "conditions/TermSubtraction.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace quadrel;

namespace {

// A condition of a fixed result that records each evaluation by its name.
class Recorded : public ICondition {
public:
    // Keeps a reference to calls, so the vector must outlive the object; sharing one vector among
    // several objects gives the order across all of them.
    Recorded(std::vector<std::string>& calls, std::string name, ConditionResult result)
        : _calls(calls), _name(std::move(name)), _result(result) {}
    ConditionResult evaluate(const IExperienceSource&) const override {
        // Allowed in a const method because the member is a reference: the vector changes, not
        // this object.
        _calls.push_back(_name);
        return _result;
    }

private:
    std::vector<std::string>& _calls;
    std::string _name;
    ConditionResult _result;
};

std::shared_ptr<ICondition> falseCondition() { return std::make_shared<ConditionNot>(std::make_shared<ConditionTrue>()); }

// add of Compound takes apart a Compound and keeps any Other whole.
template <class Compound, class Other, class Leaf>
void checkAddTakesApartItsOwnClass(std::shared_ptr<Leaf> a, std::shared_ptr<Leaf> b) {
    auto inner = std::make_shared<Compound>();
    inner->add(a);
    inner->add(b);
    auto other = std::make_shared<Other>();
    other->add(a);

    Compound outer;
    outer.add(inner);
    outer.add(other);
    // Two parts come from inner and one is other itself; keeping inner whole would give 2, and
    // taking other apart would still give 3, which is why the identity of the last part is checked
    // too.
    ASSERT_EQ(outer.length(), 3);
    EXPECT_EQ(outer.getPart(0), a);
    EXPECT_EQ(outer.getPart(1), b);
    EXPECT_EQ(outer.getPart(2), other);
}

TEST(CompoundParts, AddTakesApartOnlyItsOwnClass) {
    auto t = std::make_shared<ConditionTrue>();
    auto f = falseCondition();
    // The leaf type is given explicitly because the two pointers have different static types and
    // could not be deduced as one.
    checkAddTakesApartItsOwnClass<ConditionAnd, ConditionOr, ICondition>(t, f);
    checkAddTakesApartItsOwnClass<ConditionOr, ConditionAnd, ICondition>(t, f);
    auto one = std::make_shared<TermNumber>(1.0);
    auto two = std::make_shared<TermNumber>(2.0);
    checkAddTakesApartItsOwnClass<TermAddition, TermSubtraction, ITerm>(one, two);
    checkAddTakesApartItsOwnClass<TermSubtraction, TermMultiplication, ITerm>(one, two);
    checkAddTakesApartItsOwnClass<TermMultiplication, TermDivision, ITerm>(one, two);
    checkAddTakesApartItsOwnClass<TermDivision, TermAddition, ITerm>(one, two);
}

TEST(CompoundParts, AddingItselfAppendsItsPartsAndMakesNoCycle) {
    auto sum = std::make_shared<TermAddition>();
    sum->add(std::make_shared<TermNumber>(1.0));
    sum->add(std::make_shared<TermNumber>(2.0));
    // The parts 1, 2 become 1, 2, 1, 2, hence length 4 and sum 6.
    sum->add(sum);
    EXPECT_EQ(sum->length(), 4);
    EXPECT_EQ(sum->evaluate(Results::Instance()), 6);
    // A term holding itself would show a count of 2 and would never be freed.
    EXPECT_EQ(sum.use_count(), 1) << "the term must not hold itself";
}

TEST(CompoundParts, PartsAreReadAndReplacedByIndex) {
    // Traced through: 12 / 3 = 4, then 12 / 6 = 2 after the replacement, then 12 / 4 = 3 once the
    // shared part's value changes.
    auto quotient = std::make_shared<TermDivision>();
    quotient->add(std::make_shared<TermNumber>(12.0));
    quotient->add(std::make_shared<TermNumber>(3.0));
    EXPECT_EQ(quotient->evaluate(Results::Instance()), 4);
    auto six = std::make_shared<TermNumber>(6.0);
    quotient->setPart(1, six);
    EXPECT_EQ(quotient->evaluate(Results::Instance()), 2);
    six->setValue(4);
    EXPECT_EQ(quotient->evaluate(Results::Instance()), 3) << "parts are read at each evaluation";
    // With two parts the valid indexes are 0 and 1, so both neighbours of that range must throw,
    // for writing as well.
    EXPECT_THROW(quotient->getPart(2), std::out_of_range);
    EXPECT_THROW(quotient->getPart(-1), std::out_of_range);
    EXPECT_THROW(quotient->setPart(2, six), std::out_of_range);
}

TEST(CompoundParts, EveryPartIsEvaluatedInOrderWithoutShortCut) {
    std::vector<std::string> calls;
    ConditionAnd all;
    // The first part alone settles each result, 0 for the and, -1 for the or; "b" and "d" appear
    // in the record only because evaluation goes on regardless.
    all.add(std::make_shared<Recorded>(calls, "a", 0));
    all.add(std::make_shared<Recorded>(calls, "b", -1));
    ConditionOr any;
    any.add(std::make_shared<Recorded>(calls, "c", -1));
    any.add(std::make_shared<Recorded>(calls, "d", 0));
    EXPECT_EQ(all.evaluate(Results::Instance()), 0);
    EXPECT_EQ(any.evaluate(Results::Instance()), -1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(CompoundParts, NotReplacesItsPartOnAdd) {
    ConditionNot negation(std::make_shared<ConditionTrue>());
    EXPECT_EQ(negation.evaluate(Results::Instance()), 0);
    // Had the new part been ignored, the result would have stayed 0.
    negation.add(falseCondition());
    EXPECT_EQ(negation.evaluate(Results::Instance()), -1);
}

} // namespace
