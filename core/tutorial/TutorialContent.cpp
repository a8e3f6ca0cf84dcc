/*
 * Turns the tutorials document into definitions that the layout builds from, and refuses the whole
 * document if any part of it is bad. Load reads the file and hands it to Parse, which gathers
 * tutorials and story pages in local lists and publishes them together at the end. The checks log
 * a mistake and mostly carry on, so one load reports many mistakes instead of the first alone. The
 * action table and the controller's field names are what the content is checked against, so the
 * game's actions must be registered before either entry point is called.
 */
#include "core/tutorial/TutorialContent.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "core/tutorial/TutorialActions.h"
#include "core/tutorial/TutorialController.h"
#include "engine/content/Content.h"
#include "engine/log/Log.h"

using nlohmann::json;

namespace {
std::vector<TutorialDefinition>& Defined() {
    static std::vector<TutorialDefinition> tutorials;
    return tutorials;
}

std::vector<StoryPageDefinition>& Pages() {
    static std::vector<StoryPageDefinition> pages;
    return pages;
}

// A missing key and a value that is not a string both read as empty, so callers have one case to
// check instead of two.
std::string Text(const json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An id goes into a store key: letters, digits and underscores only.
bool GoodId(const std::string& id) {
    // The cast matters for bytes above 127: where char is signed they would be negative, and
    // std::isalnum is undefined for such values.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

// Appends the good actions to `out` and goes on past the bad ones, returning false if there was at
// least one. An absent key is fine and means no actions; a key that holds something other than a
// list is an error.
bool ReadActions(const json& step, const char* key, std::vector<TutorialAction>& out,
                 const std::string& where) {
    auto it = step.find(key);
    if (it == step.end()) return true;
    if (!it->is_array()) {
        Log::Error("{}: \"{}\" must be a list of actions", where, key);
        return false;
    }
    bool ok = true;
    for (const json& a : *it) {
        TutorialAction action;
        // "Name" or ["Name", argument].
        if (a.is_string()) {
            action.name = a.get<std::string>();
        } else if (a.is_array() && !a.empty() && a[0].is_string() && a.size() <= 2) {
            action.name = a[0].get<std::string>();
            // An argument that is not a string is kept as its JSON text: ["Name", 2] stores "2",
            // which ArgFloat later reads back as 2.
            if (a.size() == 2)
                action.arg = a[1].is_string() ? a[1].get<std::string>() : a[1].dump();
        } else {
            Log::Error("{}: bad action {}", where, a.dump());
            ok = false;
            continue;
        }
        // Checked here so that a misspelt name fails at load, not in the middle of a tutorial
        // where Run could only log it.
        if (!TutorialActions::Has(action.name)) {
            Log::Error("{}: unknown action '{}'", where, action.name);
            ok = false;
            continue;
        }
        out.push_back(std::move(action));
    }
    return ok;
}

// Without a valid kind the step is given up at once, since the rules below depend on it. After
// that point the errors are collected in `ok`, and the caller keeps the step only if the result is
// true.
bool ReadStep(const json& s, TutorialStep& step, const std::string& where) {
    if (!s.is_object()) {
        Log::Error("{}: a step must be an object", where);
        return false;
    }
    const std::string kind = Text(s, "kind");
    if (kind == "dialog") {
        step.kind = TutorialStepKind::Dialog;
    } else if (kind == "press") {
        step.kind = TutorialStepKind::Press;
    } else if (kind == "story") {
        step.kind = TutorialStepKind::Story;
    } else {
        Log::Error("{}: unknown kind '{}' (dialog, press or story)", where, kind);
        return false;
    }
    step.target = Text(s, "target");
    step.textTerm = Text(s, "text");
    // A flag that is missing or not a boolean leaves the default from TutorialStep in place; it is
    // not reported. The same goes for "showDialog", and an empty "dialogAt" also keeps its
    // default.
    if (auto it = s.find("passThrough"); it != s.end() && it->is_boolean())
        step.passThrough = it->get<bool>();
    if (auto it = s.find("showDialog"); it != s.end() && it->is_boolean())
        step.showDialog = it->get<bool>();
    if (std::string at = Text(s, "dialogAt"); !at.empty()) step.dialogAt = at;
    bool ok = true;
    if (step.kind == TutorialStepKind::Press && step.target.empty()) {
        Log::Error("{}: a press step needs a \"target\"", where);
        ok = false;
    }
    if (step.kind == TutorialStepKind::Dialog && step.textTerm.empty()) {
        Log::Error("{}: a dialog step needs a \"text\"", where);
        ok = false;
    }
    if (step.dialogAt != "top" && step.dialogAt != "middle" && step.dialogAt != "bottom") {
        Log::Error("{}: \"dialogAt\" is top, middle or bottom", where);
        ok = false;
    }
    // The call stands to the left of `&& ok` on purpose: the other way round, an earlier error
    // would short-circuit it and the mistakes in these actions would go unlogged.
    ok = ReadActions(s, "onStart", step.onStart, where) && ok;
    ok = ReadActions(s, "onComplete", step.onComplete, where) && ok;
    return ok;
}

// The action may stand anywhere in the step's onComplete list, but onStart does not count. The
// caller tests for an empty step list first, because back() on an empty vector is undefined.
bool Ends(const TutorialStep& last) {
    return std::any_of(last.onComplete.begin(), last.onComplete.end(),
                       [](const TutorialAction& a) { return a.name == "CompleteTutorial"; });
}

// Appends to `pages` even when it returns false, so the caller must drop the list in that case. A
// page needs at least one picture; its text is optional.
bool ReadStory(const json& story, std::vector<StoryPageDefinition>& pages,
               const std::string& where) {
    auto list = story.is_object() ? story.find("pages") : story.end();
    if (!story.is_object() || list == story.end() || !list->is_array() || list->empty()) {
        Log::Error("{}: \"story\" needs a list of \"pages\"", where);
        return false;
    }
    bool ok = true;
    for (const json& p : *list) {
        StoryPageDefinition page;
        auto pictures = p.is_object() ? p.find("pictures") : p.end();
        if (!p.is_object() || pictures == p.end() || !pictures->is_array() || pictures->empty()) {
            Log::Error("{}: story page {} needs \"pictures\"", where, pages.size());
            ok = false;
            continue;
        }
        page.textTerm = Text(p, "text");
        for (const json& q : *pictures) {
            StoryPictureDefinition picture;
            picture.sprite = q.is_object() ? Text(q, "sprite") : "";
            if (q.is_object())
                if (auto s = q.find("seconds"); s != q.end() && s->is_number())
                    picture.seconds = s->get<float>();
            // A picture without "seconds" keeps the default of 1 and passes; 0 or a negative
            // number is refused. The value becomes the length of the picture's animation clip in
            // the layout.
            if (picture.sprite.empty() || !(picture.seconds > 0)) {
                Log::Error("{}: story page {}: a picture needs a \"sprite\" and \"seconds\" > 0",
                           where, pages.size());
                ok = false;
                continue;
            }
            page.pictures.push_back(picture);
        }
        pages.push_back(std::move(page));
    }
    return ok;
}
}  // namespace

// A file that cannot be read also clears what an earlier load had kept, so a failed load never
// leaves old content behind.
bool TutorialContent::Load() {
    auto document = Content::ReadJson(kFile);
    if (!document) {
        Log::Error("content/{} is missing or unreadable", kFile);
        Clear();
        return false;
    }
    return Parse(*document, std::string("content/") + kFile);
}

bool TutorialContent::Parse(const json& document, const std::string& source) {
    // Clearing before the first check makes every refusal below end with both lists empty.
    Clear();
    auto list = document.is_object() ? document.find("tutorials") : document.end();
    if (list == document.end() || !list->is_array()) {
        Log::Error("{}: expected an object with a list of \"tutorials\"", source);
        return false;
    }
    bool ok = true;
    // Filled locally and moved out only once everything has passed, so readers never see a
    // half-checked set.
    std::vector<TutorialDefinition> tutorials;
    std::set<std::string> fields, ids;
    const auto& known = TutorialController::TutorialFieldNames();
    for (const json& t : *list) {
        TutorialDefinition definition;
        definition.field = t.is_object() ? Text(t, "field") : "";
        definition.id = t.is_object() ? Text(t, "id") : "";
        const std::string where = source + " tutorial '" + definition.id + "'";
        // The lookup comes first, so an unknown name is not put into `fields`. insert().second is
        // false when the name was already there, which is how the second tutorial for one field is
        // caught.
        if (std::find(known.begin(), known.end(), definition.field) == known.end() ||
            !fields.insert(definition.field).second) {
            Log::Error("{}: \"field\" '{}' is not a tutorial of the controller or is repeated",
                       where, definition.field);
            ok = false;
        }
        if (!GoodId(definition.id) || !ids.insert(definition.id).second) {
            Log::Error("{}: the id must be letters, digits and '_', and unique", where);
            ok = false;
        }
        auto steps = t.is_object() ? t.find("steps") : t.end();
        if (steps == t.end() || !steps->is_array() || steps->empty()) {
            Log::Error("{}: needs a list of \"steps\"", where);
            ok = false;
            // Without a step list there is nothing for the checks below to look at. The document
            // is already refused by now, so leaving this definition out loses nothing.
            continue;
        }
        for (const json& s : *steps) {
            TutorialStep step;
            if (ReadStep(s, step, where + " step " + std::to_string(definition.steps.size())))
                definition.steps.push_back(std::move(step));
            else
                ok = false;
        }
        // Steps run until one completes the tutorial; without that the screen stays taken.
        if (definition.steps.empty() || !Ends(definition.steps.back())) {
            Log::Error("{}: the last step must end with \"CompleteTutorial\"", where);
            ok = false;
        }
        tutorials.push_back(std::move(definition));
    }
    // The other half of the field check: unknown and repeated names were refused above, so
    // together they give each controller field exactly one tutorial in an accepted document.
    for (const std::string& field : known)
        if (!fields.count(field)) {
            Log::Error("{}: no tutorial for the controller's \"{}\"", source, field);
            ok = false;
        }
    std::vector<StoryPageDefinition> pages;
    auto story = document.find("story");
    // A document without "story" passes a null value, which ReadStory refuses with its usual
    // message, so the story is required. It is called before `&& ok` so that its errors are logged
    // too.
    ok = ReadStory(story == document.end() ? json() : *story, pages, source) && ok;
    if (!ok) return false;
    Defined() = std::move(tutorials);
    Pages() = std::move(pages);
    return true;
}

// Returns the live list, not a copy: the next Parse or Clear changes it under anyone still holding
// the reference or an element of it.
const std::vector<TutorialDefinition>& TutorialContent::Tutorials() {
    return Defined();
}

const std::vector<StoryPageDefinition>& TutorialContent::StoryPages() {
    return Pages();
}

std::vector<std::string> TutorialContent::Ids() {
    std::vector<std::string> ids;
    for (const TutorialDefinition& t : Defined()) ids.push_back(t.id);
    return ids;
}

void TutorialContent::Clear() {
    Defined().clear();
    Pages().clear();
}
