// The chat's word filter on 200-character messages (one compiled pattern of whole words, any
// letter case, "*" for any one character) beside a bare baseline doing the plain part of the
// same job: splitting the message into words, lower-casing each and looking it up in a hash set
// of the banned words, masking the hits. The "filter_to_bare" counter is how many times longer
// the filter takes per message.
#include <benchmark/benchmark.h>

#include <cctype>
#include <chrono>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "online/chat/ProfanityFilter.h"

namespace {

const std::vector<std::string>& Words() {
    static const std::vector<std::string> words = {"bad",    "damn", "darn",  "crap", "idiot",
                                                   "stupid", "noob", "loser", "jerk"};
    return words;
}

// Messages of 200 characters: ordinary words with a banned one now and then.
std::vector<std::string> Messages() {
    static const std::vector<std::string> ordinary = {"the",    "battle", "was",    "great", "see",
                                                      "you",    "next",   "time",   "gg",    "well",
                                                      "played", "my",     "friend", "again"};
    Random::Seed(7);
    std::vector<std::string> messages;
    for (int m = 0; m < 64; ++m) {
        std::string text;
        while (text.size() < 200) {
            const bool banned = Random::Range(0, 10) == 0;
            const auto& list = banned ? Words() : ordinary;
            text +=
                list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))] + " ";
        }
        text.resize(200);
        messages.push_back(text);
    }
    return messages;
}

std::string BareFilter(const std::string& input, const std::unordered_set<std::string>& banned) {
    std::string out = input;
    size_t i = 0;
    while (i < input.size()) {
        while (i < input.size() && !std::isalnum(static_cast<unsigned char>(input[i]))) ++i;
        size_t start = i;
        std::string word;
        while (i < input.size() && std::isalnum(static_cast<unsigned char>(input[i])))
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(input[i++])));
        if (!word.empty() && banned.count(word)) out.replace(start, word.size(), "****");
    }
    return out;
}

double SecondsOf(const std::vector<std::string>& messages, int rounds, auto filter) {
    auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r)
        for (const auto& m : messages) benchmark::DoNotOptimize(filter(m));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FilterText(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    ProfanityFilter::SetWordsForTests(Words());
    const auto messages = Messages();
    const std::unordered_set<std::string> banned(Words().begin(), Words().end());
    size_t i = 0;
    int64_t filtered = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ProfanityFilter::FilterText(messages[i++ % messages.size()]));
        ++filtered;
    }
    const int rounds = 20;
    const double filter = SecondsOf(
        messages, rounds, [](const std::string& m) { return ProfanityFilter::FilterText(m); });
    const double bare =
        SecondsOf(messages, rounds, [&](const std::string& m) { return BareFilter(m, banned); });
    state.counters["filter_to_bare"] = bare > 0 ? filter / bare : 0;
    state.SetItemsProcessed(filtered);
}
BENCHMARK(BM_FilterText)->Unit(benchmark::kMicrosecond);

void BM_BareHashSetFilter(benchmark::State& state) {
    const auto messages = Messages();
    const std::unordered_set<std::string> banned(Words().begin(), Words().end());
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(BareFilter(messages[i++ % messages.size()], banned));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareHashSetFilter)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
