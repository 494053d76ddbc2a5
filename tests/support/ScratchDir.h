#pragma once
// A fresh temporary folder for one test, removed with everything in it when
// the object goes out of scope.
#include <string>

namespace platform {

class ScratchDir {
public:
    /// Makes a new empty folder under the system's temporary folder.
    ScratchDir();
    /// Removes the folder and its content.
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    /// The folder's absolute path.
    const std::string& path() const { return _path; }
    /// Writes content to the file at the relative path name (folders made as needed); returns its full path.
    std::string write(const std::string& name, const std::string& content) const;

private:
    std::string _path;
};

} // namespace platform
