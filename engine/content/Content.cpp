// Finding the content folder, reading its files, and the wording of content warnings.
#include "engine/content/Content.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Guards chosenRoot. Root() holds it during the whole search, so nothing reached from DiscoverRoot
// may call Root() or SetRoot(): a std::mutex cannot be locked twice by one thread.
std::mutex rootMutex;
std::optional<fs::path> chosenRoot;

// Kept per thread, so files read at the same time on two threads do not mix up their warnings.
thread_local std::string currentSource;
thread_local std::string currentField;

// Reads Linux's link to the running program. An empty path means it could not be read, and Locate
// skips it.
fs::path ExecutableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

bool IsContentFolder(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / Content::kMarkerFile, ec);
}

// From /a/b this tries /a/b/content, /a/content and /content, and the nearest one wins.
std::optional<fs::path> FindUpwards(fs::path dir) {
    while (!dir.empty()) {
        const fs::path candidate = dir / "content";
        if (IsContentFolder(candidate)) return candidate;
        // The root is its own parent, so without this the loop would not end.
        if (dir == dir.root_path() || dir.parent_path() == dir) break;
        dir = dir.parent_path();
    }
    return std::nullopt;
}

// Yields a path even when the search fails, so Root() has something to return and later reads
// report their own missing files.
fs::path DiscoverRoot() {
    std::string error;
    if (auto found = Content::Locate(ContentSearch::FromProcess(), error)) return *found;
    std::error_code ec;
    const fs::path fallback = fs::current_path(ec) / "content";
    Log::Error("Content: {}; using '{}'", error, fallback.string());
    return fallback;
}

// Gives, for example, 'ui/fonts.json': field 'files[2]', built from the scopes open on this
// thread.
std::string WhereLabel() {
    std::string where;
    if (!currentSource.empty()) where += "'" + currentSource + "': ";
    where += currentField.empty() ? std::string("the top level") : "field '" + currentField + "'";
    return where;
}

const char* TypeName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a fractional number";
        case nlohmann::json::value_t::string:
            return "a text";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

// Line and column (both from 1) of a byte offset, for parse errors.
std::pair<size_t, size_t> LineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

}  // namespace

// An empty path forgets the choice, and the next Root() searches again.
void Content::SetRoot(const fs::path& root) {
    std::lock_guard lock(rootMutex);
    if (root.empty()) {
        chosenRoot.reset();
    } else {
        chosenRoot = root;
    }
}

// Gathers what the process itself can tell; commandLine is left for the caller to fill in.
ContentSearch ContentSearch::FromProcess() {
    ContentSearch search;
    // A variable that is set but empty counts as not set.
    if (const char* dir = std::getenv(Content::kDirEnvironment); dir && *dir)
        search.environment = fs::path(dir);
    search.executableFolder = ExecutableFolder();
    std::error_code ec;
    search.currentFolder = fs::current_path(ec);
    return search;
}

std::optional<fs::path> Content::Locate(const ContentSearch& search, std::string& error) {
    // The two optionals tell three cases apart: outer empty, the folder was not given and the
    // search goes on; inner empty, it was given but is no content folder; otherwise it is the
    // result. A wrong folder named explicitly thus ends the search with an error instead of
    // quietly giving way to another.
    auto named = [&](const std::optional<fs::path>& dir,
                     const char* by) -> std::optional<std::optional<fs::path>> {
        if (!dir) return std::nullopt;
        if (IsContentFolder(*dir)) return std::optional<fs::path>(*dir);
        error = std::string(by) + " '" + dir->string() + "' is not a content folder (it has no " +
                kMarkerFile + ")";
        return std::optional<fs::path>();
    };
    if (auto r = named(search.commandLine, "--content-dir")) return *r;
    if (auto r = named(search.environment, kDirEnvironment)) return *r;
    if (!search.executableFolder.empty()) {
        // For a program in <prefix>/bin, the parent is <prefix>.
        const fs::path installed = search.executableFolder.parent_path() / kInstalledPath;
        if (IsContentFolder(installed)) return installed;
    }
    for (const fs::path& start : {search.executableFolder, search.currentFolder}) {
        if (start.empty()) continue;
        if (auto found = FindUpwards(start)) return found;
    }
    error = "no content folder found: give one with --content-dir DIR or " +
            std::string(kDirEnvironment) + ", install the game (<prefix>/" + kInstalledPath +
            "), or run it from inside its source tree";
    return std::nullopt;
}

fs::path Content::Root() {
    std::lock_guard lock(rootMutex);
    // The search runs once and its result is kept, the fallback included, until SetRoot changes
    // it.
    if (!chosenRoot) chosenRoot = DiscoverRoot();
    return *chosenRoot;
}

std::optional<std::string> Content::ReadText(const fs::path& relativePath) {
    const std::string name = relativePath.generic_string();
    // Normalising exposes a path that climbs out later on: "a/../../b" becomes "../b" and is
    // refused, while "a/../b" is just "b".
    const fs::path normal = relativePath.lexically_normal();
    if (relativePath.empty() || relativePath.is_absolute() ||
        (!normal.empty() && *normal.begin() == "..")) {
        Log::Error("Content: '{}' is not a path inside the content folder", name);
        return std::nullopt;
    }
    const fs::path full = Root() / relativePath;
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) {
        Log::Error("Content: file '{}' not found (looked for '{}')", name, full.string());
        return std::nullopt;
    }
    std::ifstream in(full, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that did not open has its fail bit set and ends here. An empty file passes and gives
    // an empty string, because inserting nothing marks `text` as failed, not `in`.
    if (!in && !in.eof()) {
        Log::Error("Content: file '{}' could not be read ('{}')", name, full.string());
        return std::nullopt;
    }
    return std::move(text).str();
}

std::optional<nlohmann::json> Content::ReadJson(const fs::path& relativePath) {
    std::optional<std::string> text = ReadText(relativePath);
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(*text, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& e) {
        // The library counts the byte from 1 and uses 0 when it has no position, hence the guard
        // before subtracting.
        const size_t byte = e.byte > 0 ? e.byte - 1 : 0;
        const auto [line, column] = LineAndColumn(*text, byte);
        Log::Error("Content: '{}' is not valid JSON at line {}, column {}: {}",
                   relativePath.generic_string(), line, column, e.what());
    } catch (const std::exception& e) {
        Log::Error("Content: '{}' could not be parsed: {}", relativePath.generic_string(),
                   e.what());
    }
    return std::nullopt;
}

// Sources nest: each keeps the name it replaced and puts it back when it ends, so they must end in
// reverse order on the thread that made them.
ContentSource::ContentSource(std::string name) : previous_(std::move(currentSource)) {
    currentSource = std::move(name);
}

ContentSource::~ContentSource() {
    currentSource = std::move(previous_);
}

namespace content_detail {

// Only the old length is saved. Inside "items", the scope "name" makes "items.name", and its end
// cuts back to 5 characters.
FieldScope::FieldScope(std::string_view name) : previousLength_(currentField.size()) {
    if (!currentField.empty()) currentField.push_back('.');
    currentField.append(name);
}

// An index is added without a dot, as in "items[2]".
FieldScope::FieldScope(size_t index) : previousLength_(currentField.size()) {
    currentField += "[" + std::to_string(index) + "]";
}

// Truncating is right only while inner scopes end before outer ones, which local variables ensure.
FieldScope::~FieldScope() {
    currentField.resize(previousLength_);
}

void WarnWrongType(const char* expected, const nlohmann::json& found) {
    Log::Warning("Content: {} should be {} but is {}; keeping its default", WhereLabel(), expected,
                 TypeName(found));
}

void WarnOutOfRange(const nlohmann::json& found) {
    Log::Warning("Content: {} value {} is out of range; keeping its default", WhereLabel(),
                 found.dump());
}

void ErrorRecordFailed(const char* what) {
    Log::Error("Content: {} could not be read: {}", WhereLabel(), what);
}

}  // namespace content_detail
