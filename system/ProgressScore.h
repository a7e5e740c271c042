#pragma once
// The club's progress score out of 1000: eight terms of the club's counts, each worked out in single
// precision and capped (a term is replaced by its cap only when it is above it), added in a fixed
// order; at most 850.
//
//   games / 30        cap 120      titles x 10     cap 120
//   wins / 20         cap 120      hpr / 30        cap 120
//   friends / 2       cap 10       week best x 10  cap 120
//   goals / 100       cap 120      wbp x 10        cap 120
#include <string>

struct ClubCounts {
    int games = 0;     // league games played
    int wins = 0;      // league wins
    int friends = 0;   // friends of the club
    int goals = 0;     // league goals
    int titles = 0;    // top-league titles ("l7c")
    int hpr = 0;       // "hpr" of the statistics
    int weekBest = 0;  // selections for the league's best of the week ("wbe")
    int wbp = 0;       // "wbp" of the statistics
};

// The eight terms in the order they are added.
void progressTerms(const ClubCounts& counts, float terms[8]);
float progressScore(const ClubCounts& counts);

// The score cut to a whole number (the score bar's value); beyond int the nearest end.
int truncatedScore(float score);
// The score bar's label: the score divided by 10, two decimals and "%" ("85.00%").
std::string progressText(float score);
// The win rate of the status tab: wins / games as a percentage with two decimals ("28.57%"), or
// "不可用" when no game was played.
std::string winRateText(int wins, int games);
