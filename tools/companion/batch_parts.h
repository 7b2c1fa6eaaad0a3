// How a batch splits a list of mazes: over workers on this machine (-j N) and into parts
// for several machines (--shard K/N).
#pragma once
#include <cstddef>
#include <string>
#include <utility>

constexpr int MAX_JOBS = 1024;

// "N": 1 .. MAX_JOBS workers.
bool parse_jobs(const std::string& text, int& jobs);

// The K-th of N contiguous parts of the list, numbered from 1.
struct Shard {
    std::size_t part = 1;
    std::size_t parts = 1;
};

// "K/N" with 1 <= K <= N.
bool parse_shard(const std::string& text, Shard& out);

// The items [first, last) of the part in a list of count items: the parts are contiguous, in
// the order of the list, and their sizes differ by at most one.
std::pair<std::size_t, std::size_t> shard_range(std::size_t count, const Shard& s);

// -j and --shard as given, jobs 0 until given; and whether the summary names the mazes where
// the optimum path is no shortest route.
struct BatchSettings {
    int jobs = 0;
    Shard part;
    bool list_not_shortest = false;
};

// The workers for a list of count items: as given, else one per core, and never more than
// there are items.
int jobs_for(const BatchSettings& settings, std::size_t count);
