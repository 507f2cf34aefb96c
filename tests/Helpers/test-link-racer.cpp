// Plays another user who owns a shared temporary folder: over and over, every folder that appears
// in FOLDER is moved aside and a symbolic link to TARGET put in its place, until the process is
// killed. Each swap is counted in FOLDER/.swaps (one byte each), so a test can tell whether the
// racer ever found anything: test-link-racer FOLDER TARGET
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: test-link-racer FOLDER TARGET\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    const char* target = argv[2];
    const int swaps = ::open((folder + "/.swaps").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (swaps < 0) {
        return 3;
    }
    for (unsigned long round = 0;; ++round) {
        DIR* entries = ::opendir(folder.c_str());
        if (entries == nullptr) {
            return 3;
        }
        while (const dirent* entry = ::readdir(entries)) {
            if (entry->d_name[0] == '.') {
                continue;
            }
            const std::string path = folder + '/' + entry->d_name;
            struct stat status
            {};
            if (::lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
                continue;
            }
            const std::string aside = folder + "/.aside-" + std::to_string(round) + '-' + entry->d_name;
            if (::rename(path.c_str(), aside.c_str()) == 0 && ::symlink(target, path.c_str()) == 0) {
                [[maybe_unused]] const ssize_t written = ::write(swaps, "x", 1);
            }
        }
        ::closedir(entries);
    }
}
