// POSIX calls for the appends (one write of the whole text), std::filesystem with error codes
// for the rest, so nothing here throws.
#include "engine/files/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// A null `error` means the caller does not want the reason.
void SetError(std::string* error, const std::string& what) {
    if (error) *error = what;
}

// Reads errno, so it must be called straight after the failing call, before another one can change
// it.
std::string Errno(const char* action, const fs::path& path) {
    return std::string(action) + " " + path.string() + ": " + std::strerror(errno);
}

// write() may take fewer bytes than asked (a full disk, a signal); the rest follows at once.
bool WriteAll(int fd, std::string_view bytes, const fs::path& path, std::string* error) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // Interrupted before anything was written: the same range is tried again.
            if (errno == EINTR) continue;
            SetError(error, Errno("cannot write", path));
            return false;
        }
        // If 6 of 10 bytes were taken, the next round asks for 4 from offset 6. After a later
        // failure the first 6 stay in the file.
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

bool Files::CreateFolder(const fs::path& folder, std::string* error) {
    std::error_code created, checked;
    fs::create_directories(folder, created);
    // A folder that already existed passes here too, since creation then does nothing and this
    // check alone decides.
    if (fs::is_directory(folder, checked)) return true;
    // The reason is the creation's: the check after it succeeds in saying "not a folder".
    const std::string reason = created                       ? created.message()
                               : fs::exists(folder, checked) ? "a file is in its place"
                                                             : "it is not there afterwards";
    SetError(error, "cannot create " + folder.string() + ": " + reason);
    return false;
}

bool Files::Append(const fs::path& file, std::string_view bytes, std::string* error) {
    // Its destructor closes the descriptor on both the failing and the successful return.
    AppendFile out;
    if (!out.Open(file, error)) return false;
    return out.Append(bytes, error);
}

std::optional<std::string> Files::ReadAll(const fs::path& file, std::string* error) {
    // A folder opens as a stream too, and then fails (or throws) at the first read.
    std::error_code ec;
    if (fs::is_directory(file, ec)) {
        SetError(error, file.string() + " is a folder, not a file");
        return std::nullopt;
    }
    // Binary mode hands the bytes over untranslated; ReadLines strips a "\r" itself.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SetError(error, "cannot open " + file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file sets the fail bit of `text` here, but its string is still valid, so the caller
    // gets an empty text rather than nothing.
    text << in.rdbuf();
    if (in.bad()) {
        SetError(error, "cannot read " + file.string());
        return std::nullopt;
    }
    return text.str();
}

std::optional<std::vector<std::string>> Files::ReadLines(const fs::path& file, std::string* error) {
    auto text = ReadAll(file, error);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    size_t start = 0;
    // "a\r\n\nb" gives "a", "" and "b". A closing "\n" adds no empty line, because `start` then
    // equals the size; an empty file gives an empty list.
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::vector<fs::path> Files::List(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return files;
    for (const fs::directory_entry& entry : it) {
        // An entry whose type cannot be read is left out without ending the listing. Links are
        // followed, so a link to a regular file is listed.
        std::error_code typeError;
        if (entry.is_regular_file(typeError)) files.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    // A path that cannot be examined counts as absent.
    return fs::exists(path, ec);
}

std::optional<uint64_t> Files::Size(const fs::path& file) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    // On failure file_size returns the largest value of its type, so the code must be checked
    // before the size is used.
    if (ec) return std::nullopt;
    return static_cast<uint64_t>(size);
}

bool Files::Remove(const fs::path& file, std::string* error) {
    std::error_code ec;
    fs::remove(file, ec);
    // remove() reports a missing file by its return value, not by an error, so only `ec` decides.
    // An empty folder is removed as well.
    if (!ec) return true;
    SetError(error, "cannot remove " + file.string() + ": " + ec.message());
    return false;
}

bool AppendFile::Open(const fs::path& file, std::string* error) {
    // Releases an earlier descriptor before it is overwritten; if opening then fails, the object
    // is left closed with an empty path.
    Close();
    // O_APPEND puts each write at the current end of the file even when others write to it, and
    // O_CLOEXEC keeps the descriptor out of programs started by exec.
    fd_ = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        SetError(error, Errno("cannot open", file));
        return false;
    }
    path_ = file;
    return true;
}

bool AppendFile::Append(std::string_view bytes, std::string* error) {
    if (fd_ < 0) {
        SetError(error, "no file is open");
        return false;
    }
    return WriteAll(fd_, bytes, path_, error);
}

void AppendFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    // Makes a second Close harmless: the system may already have given the old number to another
    // file.
    fd_ = -1;
    path_.clear();
}
