#pragma once
// File access of the engine: resource search paths (the resource root first), the writable
// directory, existence checks and whole-file reads. Relative names are looked up in the search paths
// in order; absolute paths are used as they are.
//
// The full path found for a relative name is kept, so a name is looked up on disk once. What was
// found is forgotten when the search paths or the writable path change, when the engine writes or
// removes a file through writeFile / removeFile (a new file may come before the one found), and on
// purgeCachedEntries(). A name that was not found is looked up again at every call, so a file that
// appears later is seen at once; isFileExist checks the kept path itself, and a read that finds the
// kept path gone looks the name up again, so a file removed behind the engine's back is seen too.
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // The first search path; paths end with "/".
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const;
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The directory the game may write (ends with "/"); created when missing.
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const { return writablePath_; }

    // The path of an existing file for a name, or the name itself when none exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }
    // Whole contents ("" and *ok = false when unreadable).
    std::string getFileData(const std::string& name, bool* ok = nullptr) const;
    std::string getStringFromFile(const std::string& name) const { return getFileData(name); }
    // Writes a whole file atomically (temporary file, then rename); false on failure (logged).
    bool writeFile(const std::string& path, const std::string& data) const;
    // Removes a file; false when there was none or it could not be removed.
    bool removeFile(const std::string& path) const;

    // Forgets the full paths found and tells the observers that any file may have changed.
    void purgeCachedEntries() const;
    // Caches of what was read from files hear of each file the engine wrote or removed (its
    // sameFileKey), and of "" when everything may have changed. Observers live as long as the process.
    using ChangeObserver = std::function<void(const std::string& key)>;
    void observeChanges(ChangeObserver observer);
    // One spelling for every path of a file (absolute, "." and ".." resolved, no file system look-up),
    // by which a cache keyed by full path recognises the file a write names.
    static std::string sameFileKey(const std::string& path);

    // Files read whole so far (getFileData that found a file); tests count reads with it.
    size_t readCount() const { return reads_; }

    // Defaults: resource root "assets/", writable path "./" (tests and the host set their own).
    void resetForTests(const std::string& resourceRoot, const std::string& writablePath);

private:
    FileUtils();
    // The search for a relative name, without the kept paths; "" when not found.
    std::string search(const std::string& name) const;
    void changed(const std::string& path) const;

    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    mutable std::unordered_map<std::string, std::string> found_;
    std::vector<ChangeObserver> observers_;
    mutable size_t reads_ = 0;
};

}  // namespace engine
