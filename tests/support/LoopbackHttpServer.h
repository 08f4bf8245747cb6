// A python3 HTTP server on 127.0.0.1 for the download tests and benchmarks: started on port 0
// (the port is read from the file it writes once it listens), stopped by its pid. It serves the
// files of <folder>/www and records each request's path and "AUTHORIZATION" header (None when
// absent) as one line of <folder>/requests.log. Besides the files it answers
//   /slow/<n>        200 with n bytes of a fixed pattern (byte i is (7*i + 3) % 251), sent in
//                    16 KiB pieces with a short pause after each, with a Content-Length;
//   /redirect/<path> 302 to /<path>;
// and 404 for anything missing. Needs no third-party module. One server per object; the
// caller's thread only. Header only, without test-framework dependencies.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

class LoopbackHttpServer {
public:
    // Starts the server over `folder` (created when missing); Started() tells whether it listens.
    explicit LoopbackHttpServer(std::filesystem::path folder) : m_folder(std::move(folder))
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::create_directories(m_folder / "www", ec);
        fs::remove(m_folder / "port", ec);
        const fs::path script = m_folder / "server.py";
        std::ofstream(script) << kScript;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::execlp("python3", "python3", script.c_str(), (m_folder / "www").c_str(), (m_folder / "requests.log").c_str(),
                     (m_folder / "port").c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (m_pid < 0)
            return;
        for (int i = 0; i < 500 && m_port.empty(); ++i) {
            std::ifstream in(m_folder / "port");
            std::getline(in, m_port);
            if (m_port.empty()) {
                int status = 0;
                if (::waitpid(m_pid, &status, WNOHANG) == m_pid) { // python3 missing or failed
                    m_pid = -1;
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    }
    ~LoopbackHttpServer() { Stop(); }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool Started() const { return m_pid > 0 && !m_port.empty(); }
    // "http://127.0.0.1:<port>", without a trailing '/'.
    std::string BaseUrl() const { return "http://127.0.0.1:" + m_port; }
    // The folder whose files are served.
    std::filesystem::path Www() const { return m_folder / "www"; }

    // The request lines recorded so far.
    std::string Requests() const
    {
        std::ifstream in(m_folder / "requests.log", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void ClearRequests() const
    {
        std::error_code ec;
        std::filesystem::remove(m_folder / "requests.log", ec);
    }

    // The body /slow/<n> answers.
    static std::vector<uint8_t> SlowBody(size_t n)
    {
        std::vector<uint8_t> bytes(n);
        for (size_t i = 0; i < n; ++i)
            bytes[i] = static_cast<uint8_t>((7 * i + 3) % 251);
        return bytes;
    }

    void Stop()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

private:
    static constexpr const char* kScript = R"PY(import http.server, os, sys, time
root, log, portfile = sys.argv[1], sys.argv[2], sys.argv[3]
class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *a, **k):
        super().__init__(*a, directory=root, **k)
    def do_GET(self):
        with open(log, 'a') as f:
            f.write(self.path + ' ' + str(self.headers.get('AUTHORIZATION')) + '\n')
        path = self.path.split('?', 1)[0]
        if path.startswith('/slow/'):
            n = int(path[len('/slow/'):])
            self.send_response(200)
            self.send_header('Content-Length', str(n))
            self.end_headers()
            body = bytes((7 * i + 3) % 251 for i in range(n))
            try:
                for at in range(0, n, 16384):
                    self.wfile.write(body[at:at + 16384])
                    self.wfile.flush()
                    time.sleep(0.004)
            except OSError:
                pass
            return
        if path.startswith('/redirect/'):
            self.send_response(302)
            self.send_header('Location', '/' + path[len('/redirect/'):])
            self.send_header('Content-Length', '0')
            self.end_headers()
            return
        super().do_GET()
    def log_message(self, *a):
        pass
class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
server = Server(('127.0.0.1', 0), Handler)
with open(portfile + '.tmp', 'w') as f:
    f.write(str(server.server_address[1]))
os.replace(portfile + '.tmp', portfile)
server.serve_forever()
)PY";

    std::filesystem::path m_folder;
    pid_t m_pid = -1;
    std::string m_port;
};

} // namespace testsupport
