/*
 * Turns a command-line path into a current directory and, for a file, a name in start_file. A
 * folder is entered directly; a regular file must have an art or archive name, and then its folder
 * is entered. enter_folder keeps the change only when the folder can also be listed, and otherwise
 * goes back to where it was.
 */
#include "app/start_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "archive/archive_name.h"
#include "art/art_kind.h"

char start_file[start_file_bytes];

namespace {

// The path split into its folder and its last name.
char folder[start_path_bytes];

const char *words_for(int error)
{
    switch (error) {
    case ENOENT: return "no such file or folder";
    case ENOTDIR: return "a part of the path is not a folder";
    case EACCES: case EPERM: return "permission denied";
    case ENAMETOOLONG: return "name too long";
    case ELOOP: return "too many symbolic links";
    default: return "cannot be reached";
    }
}

// A folder is of use only when it can be both entered and listed: an empty
// panel would be all the user got.
const char *enter_folder(const char *path)
{
    // Opens a handle on the current folder, to come back to if the new one cannot be listed.
    int came_from = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    const char *problem = nullptr;
    if (chdir(path) != 0) {
        problem = words_for(errno);
    } else if (DIR *listing = opendir(".")) {
        closedir(listing);
    } else {
        problem = words_for(errno);
        if (came_from >= 0 && fchdir(came_from) != 0)
            problem = "cannot go back to the folder we came from";
    }
    if (came_from >= 0)
        close(came_from);
    return problem;
}

}  // namespace

const char *enter_start_path(const char *path)
{
    start_file[0] = 0;
    struct stat status;
    if (stat(path, &status) != 0)
        return words_for(errno);
    if (S_ISDIR(status.st_mode))
        return enter_folder(path);
    if (!S_ISREG(status.st_mode))
        return "neither a folder nor an art file";

    // strnlen stops at start_path_bytes, so a result of exactly that means no terminator fits
    // within the limit.
    size_t length = strnlen(path, start_path_bytes);
    if (length == start_path_bytes)
        return words_for(ENAMETOOLONG);
    const char *slash = std::strrchr(path, '/');
    const char *name = slash != nullptr ? slash + 1 : path;
    if (std::strlen(name) >= start_file_bytes)
        return words_for(ENAMETOOLONG);
    if (art_kind_of_name(name) == NotArt && !is_archive_name(name))
        return "not an art file or archive (.ans .asc .nfo .txt .diz .xb .bin .zip ...)";
    // "/x.ans" lies in "/", "x.ans" in ".".
    size_t folder_length = slash == nullptr ? 0 : slash == path ? 1 : static_cast<size_t>(slash - path);
    if (slash == nullptr)
        std::strcpy(folder, ".");
    else {
        // For "art/x.ans" the slash is at offset 3, so folder becomes "art".
        std::memcpy(folder, path, folder_length);
        folder[folder_length] = 0;
    }
    if (const char *problem = enter_folder(folder))
        return problem;
    // The name is copied only once its folder is entered, and the length check above keeps it
    // within start_file.
    std::strcpy(start_file, name);
    return nullptr;
}
