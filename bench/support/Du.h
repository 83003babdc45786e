#pragma once

#include <QByteArray>
#include <QList>

#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

// Runs `du -s -c --block-size=1 PATH…` (spawned directly, no shell) and returns its total, the
// figure the sizing is compared with; -1 on failure.
inline long long du(const QList<QByteArray>& paths) {
    int out[2];
    if (::pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> words{"du", "-s", "-c", "--block-size=1"};
    for (const QByteArray& path : paths)
        words.push_back(path.toStdString());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "du", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    // The last line is the total: "12345\ttotal".
    const size_t last = text.rfind('\n', text.size() >= 2 ? text.size() - 2 : 0);
    return std::atoll(text.c_str() + (last == std::string::npos ? 0 : last + 1));
}

} // namespace bench
