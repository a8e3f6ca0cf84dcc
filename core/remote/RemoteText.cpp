#include "core/remote/RemoteText.h"

#include <filesystem>

std::string RemoteText::BuiltIn(const std::string& name) {
    // Asset names are keys of our own, but keep them to one file name all the same.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return "";
    std::string file = "remote/" + name + ".txt";
    if (!std::filesystem::exists(Content::Root() / file)) return "";
    return Content::ReadText(file).value_or("");
}
