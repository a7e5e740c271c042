/*
 * Turns the club's counts into a score and the score into what the bar and the labels show.
 * progressScore adds the terms that progressTerms fills in; truncatedScore and progressText each
 * take that float on their own.
 */
#include "system/ProgressScore.h"

#include <climits>
#include <cstdint>
#include <cstdio>

namespace {

constexpr float kCap = 120.0f;
constexpr float kFriendsCap = 10.0f;

float capped(float term, float cap) { return term > cap ? cap : term; }

// Ten times a count, worked out in 64 bits so that no count overflows it.
float tenTimes(int count) { return static_cast<float>(static_cast<int64_t>(count) * 10); }

}  // namespace

void progressTerms(const ClubCounts& c, float terms[8]) {
    terms[0] = capped(static_cast<float>(c.games) / 30.0f, kCap);
    terms[1] = capped(static_cast<float>(c.wins) / 20.0f, kCap);
    terms[2] = capped(static_cast<float>(c.friends) / 2.0f, kFriendsCap);
    terms[3] = capped(static_cast<float>(c.goals) / 100.0f, kCap);
    // With 20 friends the term reaches its cap of 10; 15 friends give 7.5, as the division is done
    // in float.
    terms[4] = capped(tenTimes(c.titles), kCap);
    terms[5] = capped(static_cast<float>(c.hpr) / 30.0f, kCap);
    terms[6] = capped(tenTimes(c.weekBest), kCap);
    terms[7] = capped(tenTimes(c.wbp), kCap);
}

float progressScore(const ClubCounts& counts) {
    float terms[8];
    progressTerms(counts, terms);
    float score = 0.0f;
    for (float term : terms) score += term;
    return score;
}

int truncatedScore(float score) {
    // NaN alone differs from itself. The two range tests below are false for it, and casting it to
    // int is undefined.
    if (!(score == score)) return 0;
    // As a float this literal is 2147483648, the first value beyond int, so what passes both tests
    // fits the cast.
    if (score >= 2147483647.0f) return INT_MAX;
    if (score <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(score);
}

std::string progressText(float score) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f%%", score / 10.0);
    return text;
}

std::string winRateText(int wins, int games) {
    if (games == 0) return "不可用";
    const float rate = static_cast<float>(wins) / static_cast<float>(games);
    char text[64];
    std::snprintf(text, sizeof text, "%.2f%%", rate * 100);
    return text;
}
