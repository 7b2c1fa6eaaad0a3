// The three rule sets on hand-worked lists of runs: a reset before a run, a sixth attempt, a
// run begun after ten minutes.
#include <gtest/gtest.h>

#include "sim/contest_rules.h"

namespace {

using sim::ContestRules;
using sim::TimedRun;

// Six attempts, the second ended by a reset: run, search before it, resets before, attempt.
const std::vector<TimedRun> DAY = {
    {12000, 60000, 0, 1}, // apec 12000 + 2000
    {9000, 120000, 1, 3}, // apec 9000 + 4000 + 2000 = 15000
    {8500, 200000, 1, 4}, // apec 8500 + 6666.67 + 2000
    {8000, 590000, 1, 5}, // begun before ten minutes, ends after them
    {7000, 598000, 1, 6}, // a sixth attempt
    {6500, 610000, 1, 7}, // begun after ten minutes
};

TEST(ContestRules, ApecAddsAThirtiethOfTheSearchAndTwoSecondsAReset) {
    const sim::ContestScore score = sim::score_runs(ContestRules::apec, DAY);
    ASSERT_TRUE(score.score_ms);
    EXPECT_DOUBLE_EQ(*score.score_ms, 14000);
    EXPECT_EQ(score.scoring_run, 0);
    EXPECT_DOUBLE_EQ(*score.search_ms, 60000);
    EXPECT_DOUBLE_EQ(*score.best_run_ms, 6500);

    // Without the first run: 9000 + 4000 + 2000 beats the faster 8500 run, whose longer
    // search before it adds 6666.67.
    const std::vector<TimedRun> later(DAY.begin() + 1, DAY.end());
    const sim::ContestScore without = sim::score_runs(ContestRules::apec, later);
    EXPECT_DOUBLE_EQ(*without.score_ms, 15000);
    EXPECT_EQ(without.scoring_run, 0);

    // Two resets before a run: 4 seconds.
    const sim::ContestScore twice = sim::score_runs(ContestRules::apec, {{5000, 3000, 2, 3}});
    EXPECT_DOUBLE_EQ(*twice.score_ms, 5000 + 100 + 4000);
}

TEST(ContestRules, UkTakesTheFastestRunWhenever) {
    const sim::ContestScore score = sim::score_runs(ContestRules::uk, DAY);
    EXPECT_DOUBLE_EQ(*score.score_ms, 6500);
    EXPECT_EQ(score.scoring_run, 5);
    EXPECT_DOUBLE_EQ(*score.search_ms, 610000);
}

TEST(ContestRules, JapanCountsFiveAttemptsBegunWithinTenMinutes) {
    const sim::ContestScore score = sim::score_runs(ContestRules::japan, DAY);
    EXPECT_DOUBLE_EQ(*score.score_ms, 8000);
    EXPECT_EQ(score.scoring_run, 3);
    EXPECT_DOUBLE_EQ(*score.best_run_ms, 8000);

    // The sixth attempt would win if it counted; so would the run begun at ten minutes.
    const sim::ContestScore late =
        sim::score_runs(ContestRules::japan, {{9000, 599999, 0, 1}, {5000, 600000, 0, 2}});
    EXPECT_DOUBLE_EQ(*late.score_ms, 9000);
}

TEST(ContestRules, NoScoreWithoutARunThatCounts) {
    for (ContestRules rules : {ContestRules::apec, ContestRules::uk, ContestRules::japan}) {
        const sim::ContestScore none = sim::score_runs(rules, {});
        EXPECT_FALSE(none.score_ms);
        EXPECT_FALSE(none.best_run_ms);
        EXPECT_EQ(none.scoring_run, -1);
    }
    EXPECT_FALSE(sim::score_runs(ContestRules::japan, {{5000, 700000, 0, 1}}).score_ms);
}

TEST(ContestRules, Names) {
    for (ContestRules rules : {ContestRules::apec, ContestRules::uk, ContestRules::japan})
        EXPECT_EQ(sim::contest_rules_named(sim::contest_rules_name(rules)), rules);
    EXPECT_FALSE(sim::contest_rules_named("APEC"));
}

} // namespace
