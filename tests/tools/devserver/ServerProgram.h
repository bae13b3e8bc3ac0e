#pragma once
// Test helper: the built developer server program run as a child process of the test, on a
// port free at the time of asking, so that a test can kill it as an outage would.

#include <gtest/gtest.h>

#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

/// A free port of 127.0.0.1 at the time of asking.
inline int FreePort() {
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(sock, reinterpret_cast<sockaddr*>(&address), &size);
    close(sock);
    return ntohs(address.sin_port);
}

/// The built server program as a child process.
class Program {
public:
    explicit Program(const std::vector<std::string>& args) {
        int pipeFds[2];
        EXPECT_EQ(pipe(pipeFds), 0);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(pipeFds[1], STDERR_FILENO);
            dup2(pipeFds[1], STDOUT_FILENO);
            close(pipeFds[0]);
            std::vector<char*> argv{const_cast<char*>(DEVSERVER_PROGRAM)};
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execv(DEVSERVER_PROGRAM, argv.data());
            _exit(127);
        }
        close(pipeFds[1]);
        output_ = pipeFds[0];
    }
    ~Program() {
        if (pid_ > 0) Kill();
        close(output_);
    }
    void Kill() {
        kill(pid_, SIGKILL);
        Wait();
    }
    /// The exit status (or 128 + the signal).
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    /// What the program printed, read after it ended.
    std::string Output() {
        std::string text;
        char buffer[512];
        for (ssize_t got; (got = read(output_, buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(got));
        return text;
    }
    /// Waits, boundedly (a loaded or sanitized build starts slowly), until the server on `port`
    /// answers.
    static bool Answers(int port) {
        for (int i = 0; i < 800; ++i) {
            httplib::Client http("127.0.0.1", port);
            if (http.Get("/server_vars")) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

}  // namespace testsupport
