// The tutorials and the story as the designer writes them (content/tutorials/tutorials.json):
// each tutorial's field on the controller, its id (its completion key) and its steps; the
// story's pages of pictures. Loading refuses what would leave a player stuck.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/tutorial/TutorialStep.h"

struct TutorialDefinition {
    // The controller's field ("battleStartTutorial"...).
    std::string field;
    std::string id;
    std::vector<TutorialStep> steps;
};

struct StoryPictureDefinition {
    std::string sprite;
    float seconds = 1;
};

struct StoryPageDefinition {
    std::vector<StoryPictureDefinition> pictures;
    // The page's words under its pictures (a term; may be empty).
    std::string textTerm;
};

class TutorialContent {
public:
    static constexpr const char* kFile = "tutorials/tutorials.json";

    // Reads the file; false (logged) when it is missing or refused, and then nothing is kept.
    static bool Load();
    // The same from a document (tests); `source` names it in the messages.
    static bool Parse(const nlohmann::json& document, const std::string& source);
    static const std::vector<TutorialDefinition>& Tutorials();
    static const std::vector<StoryPageDefinition>& StoryPages();
    // Every tutorial's id, in file order.
    static std::vector<std::string> Ids();
    static void Clear();
};
