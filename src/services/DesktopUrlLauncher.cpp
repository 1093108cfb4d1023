#include "services/DesktopUrlLauncher.h"

#include "services/LinkPolicy.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

bool OpenUrlOnDesktop(const std::string& url) {
    if (!LinkPolicy::IsWebLink(url) || !LinkPolicy::Allows(url)) return false;
    std::string program = "xdg-open";
    std::string link = url;
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // The handler hands the link on and ends; a small thread of its own collects it, so the
    // frame never waits and no finished child is left behind.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}
