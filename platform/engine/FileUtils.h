#pragma once
// File access of the engine: resource search paths (the resource root first), the writable
// directory, existence checks and whole-file reads. Relative names are looked up in the search paths
// in order; absolute paths are used as they are.
#include <string>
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

    // Defaults: resource root "assets/", writable path "./" (tests and the host set their own).
    void resetForTests(const std::string& resourceRoot, const std::string& writablePath);

private:
    FileUtils();
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace engine
