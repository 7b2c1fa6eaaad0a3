// The forms a batch writes its rows in.
#pragma once
#include <string_view>

enum class OutputForm { table, json, csv };

// In the CSV row of a file that holds no maze, where the run's result would be.
constexpr std::string_view CSV_UNREADABLE = "unreadable";
