// The help topics of the Help menu: each item's name and the topic file the help viewer
// shows for it, titled with the name.
#pragma once
#include <array>
#include <string_view>

struct HelpTopic {
    std::string_view item; // as the menu lists it, "1 How to Use"
    std::string_view file;
};

constexpr std::array<HelpTopic, 5> HELP_TOPICS = {{
    {"1 How to Use", "GENERAL.HLP"},
    {"2 Introduction", "INTRO.HLP"},
    {"3 Maze Specifications", "MAZE.HLP"},
    {"4 Micromouse Specifications", "MOUSE.HLP"},
    {"5 Official Contest Rules", "RULES.HLP"},
}};

// The viewer's title for a topic file: the item's name without its number, or the file
// name itself for a file the menu does not offer.
constexpr std::string_view help_topic_title(std::string_view file) {
    for (const HelpTopic& topic : HELP_TOPICS)
        if (topic.file == file) return topic.item.substr(topic.item.find(' ') + 1);
    return file;
}
