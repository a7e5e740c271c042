/*
 * Resolves file names against an ordered list of directories, and reads, writes and removes files.
 * fullPathForFilename(), isFileExist() and getFileData() share found_, a memory of names already
 * resolved, which is emptied when the directories change or a file is written or removed through
 * this object. Writes and removals end in changed(), which also gives the observers a normalised
 * key of the file, so that they can drop what they hold for it. Directories are stored with a
 * trailing slash because paths are built by plain concatenation.
 */
#include "platform/engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"

namespace engine {
namespace {

std::string withSlash(const std::string& path) {
    // An empty path stays empty, so names joined to it are relative to the working directory.
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

bool regularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The whole content of a regular file; false when it cannot be opened or is not a regular file.
bool readWhole(const std::string& path, std::string* out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // Checked on the open descriptor, so the test and the read concern the same file; opening a
    // directory for reading can succeed.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // The size is a hint: a file that grows or shrinks meanwhile is read to its end.
    out->resize(st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0);
    // If a file of 10 bytes grows to 15, the first read can fill the string, the next puts 5 bytes
    // in the spare buffer to be appended, and a read of 0 confirms the end.
    size_t used = 0;
    char more[4096];
    for (;;) {
        char* into = used < out->size() ? &(*out)[used] : more;
        size_t room = used < out->size() ? out->size() - used : sizeof more;
        ssize_t n = ::read(fd, into, room);
        // A signal interrupted the read before any data came, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            out->resize(used);
            return n == 0;
        }
        if (into == more) out->append(more, static_cast<size_t>(n));
        used += static_cast<size_t>(n);
    }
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
    reads_ = 0;
    purgeCachedEntries();
}

void FileUtils::setResourceRoot(const std::string& root) {
    if (searchPaths_.empty()) {
        searchPaths_.push_back(withSlash(root));
    } else {
        // The resource root is simply the first search path, so the others and their order stay as
        // they are.
        searchPaths_[0] = withSlash(root);
    }
    found_.clear();
}

const std::string& FileUtils::getResourceRoot() const {
    static const std::string empty;
    return searchPaths_.empty() ? empty : searchPaths_.front();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& p : paths) searchPaths_.push_back(withSlash(p));
    found_.clear();
}

void FileUtils::addSearchPath(const std::string& path) {
    searchPaths_.push_back(withSlash(path));
    found_.clear();
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = withSlash(path);
    found_.clear();
    std::error_code ec;
    // A failure to create the directory is not reported here; the path is kept all the same.
    if (!writablePath_.empty()) std::filesystem::create_directories(writablePath_, ec);
}

std::string FileUtils::search(const std::string& name) const {
    // The earliest directory wins when several hold the name.
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + name;
        if (regularFile(candidate)) return candidate;
    }
    return std::string();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return name;
    if (isAbsolutePath(name)) return name;
    auto kept = found_.find(name);
    if (kept != found_.end()) return kept->second;
    std::string path = search(name);
    // A miss is not remembered, so a file that appears later is found; the caller gets the bare
    // name back.
    if (path.empty()) return name;
    found_.emplace(name, path);
    return path;
}

bool FileUtils::isFileExist(const std::string& name) const {
    if (name.empty()) return false;
    if (isAbsolutePath(name)) return regularFile(name);
    // The path kept for the name is checked (one look-up, not one per search path): a file removed
    // behind the engine's back is not reported as there.
    auto kept = found_.find(name);
    if (kept != found_.end()) {
        if (regularFile(kept->second)) return true;
        found_.erase(kept);
    }
    std::string path = search(name);
    if (!path.empty()) {
        found_.emplace(name, std::move(path));
        return true;
    }
    // A name no search path has is still tried as it is (from the working directory).
    return regularFile(name);
}

std::string FileUtils::getFileData(const std::string& name, bool* ok) const {
    std::string data;
    bool read = readWhole(fullPathForFilename(name), &data);
    // erase() returns how many entries went, so the retry runs only when a remembered path was
    // there to be dropped.
    if (!read && !isAbsolutePath(name) && found_.erase(name)) {
        // The file found earlier is gone (removed behind the engine's back): look the name up again.
        read = readWhole(fullPathForFilename(name), &data);
    }
    if (ok) *ok = read;
    if (!read) return std::string();
    ++reads_;
    return data;
}

bool FileUtils::writeFile(const std::string& path, const std::string& data) const {
    // The data goes to a file beside the target that is then renamed over it, so a failed write
    // leaves the old content in place and a reader does not meet a half-written file.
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
    changed(path);
    return true;
}

bool FileUtils::removeFile(const std::string& path) const {
    if (path.empty() || ::unlink(path.c_str()) != 0) return false;
    changed(path);
    return true;
}

void FileUtils::changed(const std::string& path) const {
    found_.clear();
    const std::string key = sameFileKey(path);
    for (const auto& observer : observers_) observer(key);
}

void FileUtils::purgeCachedEntries() const {
    found_.clear();
    // The empty key names no particular file: observers are to treat everything as possibly
    // changed.
    for (const auto& observer : observers_) observer(std::string());
}

void FileUtils::observeChanges(ChangeObserver observer) {
    if (observer) observers_.push_back(std::move(observer));
}

std::string FileUtils::sameFileKey(const std::string& path) {
    if (path.empty()) return path;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return path;
    // Different spellings of a path meet in one key: with working directory /w, both a/../b.png
    // and b.png give /w/b.png. The step works on the text alone, so symbolic links are not
    // followed.
    return absolute.lexically_normal().string();
}

}  // namespace engine
