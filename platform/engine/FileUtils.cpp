#include "platform/engine/FileUtils.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"

namespace engine {
namespace {

std::string withSlash(const std::string& path) {
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

bool regularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* utils = new FileUtils();
    return utils;
}

FileUtils::FileUtils() { resetForTests("assets/", "./"); }

void FileUtils::resetForTests(const std::string& resourceRoot, const std::string& writablePath) {
    searchPaths_ = {withSlash(resourceRoot)};
    writablePath_ = withSlash(writablePath);
}

void FileUtils::setResourceRoot(const std::string& root) {
    if (searchPaths_.empty()) {
        searchPaths_.push_back(withSlash(root));
    } else {
        searchPaths_[0] = withSlash(root);
    }
}

const std::string& FileUtils::getResourceRoot() const {
    static const std::string empty;
    return searchPaths_.empty() ? empty : searchPaths_.front();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& p : paths) searchPaths_.push_back(withSlash(p));
}

void FileUtils::addSearchPath(const std::string& path) { searchPaths_.push_back(withSlash(path)); }

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = withSlash(path);
    std::error_code ec;
    if (!writablePath_.empty()) std::filesystem::create_directories(writablePath_, ec);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return name;
    if (isAbsolutePath(name)) return name;
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + name;
        if (regularFile(candidate)) return candidate;
    }
    return name;
}

bool FileUtils::isFileExist(const std::string& name) const {
    if (name.empty()) return false;
    return regularFile(fullPathForFilename(name));
}

std::string FileUtils::getFileData(const std::string& name, bool* ok) const {
    std::string path = fullPathForFilename(name);
    std::ifstream in(path, std::ios::binary);
    if (!in || !regularFile(path)) {
        if (ok) *ok = false;
        return std::string();
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (ok) *ok = true;
    return buffer.str();
}

bool FileUtils::writeFile(const std::string& path, const std::string& data) const {
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            logf(LogLevel::Error, "cannot write %s", path.c_str());
            return false;
        }
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        out.flush();
        if (!out) {
            logf(LogLevel::Error, "cannot write %s", path.c_str());
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        logf(LogLevel::Error, "cannot replace %s", path.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
