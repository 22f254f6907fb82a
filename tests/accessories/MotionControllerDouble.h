// A motion controller on the far side of a pseudo-terminal: it reads command
// lines ("<node>:<text>\r", "*:<text>\r" or "<text>\r") and answers queries
// with one line ("<value>\r\n") from a small model of its nodes 1 to 3 (target
// and actual position, speed, velocity, limits, a stored program), and a move
// to one node it takes with "OK\r\n".  What it refuses, a query or a move that
// reaches none of its nodes and a move beyond a node's limits, it answers with
// its error reply, one line "ERROR <reason>\r\n"; a speed outside 1 to
// SPEED.MAX or a velocity outside 0 to SPEED.MAX it drops without an answer
// (those commands have none), the node keeping its value.  A test can replace
// the answer to one line by any bytes (nothing: a silent controller), sent at
// once or late, push bytes nobody asked for and hang up the line.  The port
// under test opens path().
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

class MotionControllerDouble {
public:
    MotionControllerDouble() {
        termios raw{};
        cfmakeraw(&raw);
        if (openpty(&master_, &slave_, nullptr, &raw, nullptr) != 0) throw std::runtime_error(strerror(errno));
        char name[256];
        if (ttyname_r(slave_, name, sizeof name) != 0) throw std::runtime_error("no pty name");
        path_ = name;
        thread_ = std::thread([this] { run(); });
    }
    ~MotionControllerDouble() {
        hangUp();
        close(slave_);
    }
    MotionControllerDouble(const MotionControllerDouble&) = delete;
    MotionControllerDouble& operator=(const MotionControllerDouble&) = delete;

    const std::string& path() const { return path_; }

    // The answer to `line` (without its CR) from now on, in place of the model's,
    // sent `after` the line came (the controller reads nothing meanwhile).
    void answer(const std::string& line, const std::string& bytes,
                std::chrono::milliseconds after = std::chrono::milliseconds(0)) {
        std::lock_guard<std::mutex> l(m_);
        scripted_[line] = Scripted{bytes, after};
    }
    // Bytes the controller sends unasked.
    void push(const std::string& bytes) { put(bytes); }
    // Stops and closes the controller's side of the line: the port's writes fail from now on.
    void hangUp() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (master_ >= 0) close(master_);
        master_ = -1;
    }

    static constexpr int kNegativeLimit = -1800000, kPositiveLimit = 1800000;
    static constexpr int kMaximumSpeed = 30000;

    // Every line received so far, and clears the record.
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> l(m_);
        std::vector<std::string> r;
        r.swap(lines_);
        return r;
    }
    // Waits until n lines were received (up to 5 s); the lines, cleared.
    std::vector<std::string> take(size_t n) {
        std::unique_lock<std::mutex> l(m_);
        cv_.wait_for(l, std::chrono::seconds(5), [&] { return lines_.size() >= n; });
        std::vector<std::string> r;
        r.swap(lines_);
        return r;
    }
    // Raw bytes received so far (line ends included).
    std::string bytes() {
        std::lock_guard<std::mutex> l(m_);
        return raw_;
    }

private:
    struct Axis {
        int target = 0, position = 0, speed = 1000, velocity = 0;
        bool drive = false, programming = false;
        std::vector<std::string> program;
    };

    void run() {
        std::string pending;
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0) continue;
            char buf[256];
            const ssize_t n = read(master_, buf, sizeof buf);
            if (n <= 0) continue;
            {
                std::lock_guard<std::mutex> l(m_);
                raw_.append(buf, static_cast<size_t>(n));
            }
            pending.append(buf, static_cast<size_t>(n));
            for (size_t end; (end = pending.find('\r')) != std::string::npos;) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                receive(line);
            }
        }
    }

    void receive(const std::string& line) {
        std::string reply;
        bool scripted = false;
        std::chrono::milliseconds after{0};
        {
            std::lock_guard<std::mutex> l(m_);
            lines_.push_back(line);
            auto s = scripted_.find(line);
            if (s != scripted_.end()) {
                scripted = true;
                reply = s->second.bytes;
                after = s->second.after;
            }
        }
        if (!scripted) reply = model(line);
        if (after.count() > 0) std::this_thread::sleep_for(after);
        if (!reply.empty()) put(reply);
        cv_.notify_all();
    }

    // The model's answer to one command line ("" for none).
    std::string model(const std::string& line) {
        int node = 0;
        std::string text = line;
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            const std::string address = line.substr(0, colon);
            text = line.substr(colon + 1);
            if (address == "*") {
                for (auto& a : axes_) apply(a.second, 0, text);
                return "";
            }
            node = std::stoi(address);
        }
        if (node < 1 || node > 3) {  // no node takes it; a query or a move is refused
            if (text.find('?') == std::string::npos && !isMove(text.substr(0, text.find(' ')))) return "";
            return "ERROR no node " + (colon == std::string::npos ? std::string("without an address") : std::to_string(node)) +
                   " (nodes 1 to 3)\r\n";
        }
        return apply(axes_[node], node, text);
    }

    std::string apply(Axis& a, int node, const std::string& text) {
        const size_t space = text.find(' ');
        const std::string command = text.substr(0, space);
        const int value = space == std::string::npos ? 0 : std::stoi(text.substr(space + 1));
        if (a.programming && command != "PROG.END") {
            a.program.push_back(text);
            return isMove(command) ? "OK\r\n" : "";
        }
        auto num = [](long v) { return std::to_string(v) + "\r\n"; };
        if (command == "PROG.BEGIN") { a.programming = true; a.program.clear(); return ""; }
        if (command == "PROG.END") { a.programming = false; return ""; }
        if (command == "PROG?") {
            std::string r;
            for (const auto& p : a.program) r += p + "\r\n";
            return r + "\r\n";
        }
        if (command == "DRIVE.ON") { a.drive = true; a.position = a.target; return ""; }
        if (command == "DRIVE.OFF") { a.drive = false; return ""; }
        if (isMove(command)) {
            const long long target = command == "MOVE.ABS" ? value : static_cast<long long>(a.target) + value;
            if (target < kNegativeLimit || target > kPositiveLimit)
                return "ERROR position " + std::to_string(target) + " beyond the limits " +
                       std::to_string(kNegativeLimit) + " to " + std::to_string(kPositiveLimit) + "\r\n";
            a.target = static_cast<int>(target);
            if (a.drive) a.position = a.target;
            return "OK\r\n";
        }
        if (command == "HOME.SET") { a.position = a.target = 0; return ""; }
        // A speed of 0 would never bring a move to its end; a velocity of 0 stands still.
        if (command == "SPEED") {
            if (value >= 1 && value <= kMaximumSpeed) a.speed = value;
            return "";
        }
        if (command == "VELOCITY") {
            if (value >= 0 && value <= kMaximumSpeed) a.velocity = value;
            return "";
        }
        if (command == "POS?") return num(a.position);
        if (command == "POS.TARGET?") return num(a.target);
        if (command == "SPEED?") return num(a.speed);
        if (command == "SPEED.MAX?") return num(kMaximumSpeed);
        if (command == "VELOCITY?") return num(a.velocity);
        if (command == "VELOCITY.ACTUAL?") return num(a.drive ? a.velocity : 0);
        if (command == "LIMIT.NEG?") return num(kNegativeLimit);
        if (command == "LIMIT.POS?") return num(kPositiveLimit);
        if (command == "NODE?") return num(node);
        if (command == "TEMP?") return num(31);
        if (command == "SERIAL?") return "SN" + std::to_string(4711 + node) + "\r\n";
        if (command == "TYPE?") return "LINEAR STAGE 300\r\n";
        return "";  // everything else is carried out silently
    }

    static bool isMove(const std::string& command) { return command == "MOVE.ABS" || command == "MOVE.REL"; }

    void put(const std::string& bytes) {
        std::lock_guard<std::mutex> l(write_);
        if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("controller double: write failed");
    }

    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    std::atomic<bool> stop_{false};
    std::mutex m_, write_;
    std::condition_variable cv_;
    struct Scripted {
        std::string bytes;
        std::chrono::milliseconds after;
    };
    std::map<std::string, Scripted> scripted_;
    std::vector<std::string> lines_;
    std::string raw_;
    std::map<int, Axis> axes_;
    std::thread thread_;
};
