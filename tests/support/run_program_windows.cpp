#include "run_program.hpp"

#include <windows.h>

#include <array>

namespace testing_support {

namespace {

// One argument quoted so that the C runtime's command-line parser reads it
// back unchanged.
std::string Quoted(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) {
        return argument;
    }
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes double only before a quote.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + '"';
}

class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE Get() const { return handle_; }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    void Close() {
        if (Valid()) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

SECURITY_ATTRIBUTES Inheritable() {
    return {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
}

// A temporary file the child writes into and that vanishes when closed.
HANDLE OutputFile() {
    std::array<char, MAX_PATH + 1> folder{}, name{};
    if (GetTempPathA(static_cast<DWORD>(folder.size()), folder.data()) == 0) {
        return INVALID_HANDLE_VALUE;
    }
    if (GetTempFileNameA(folder.data(), "out", 0, name.data()) == 0) return INVALID_HANDLE_VALUE;
    SECURITY_ATTRIBUTES attributes = Inheritable();
    return CreateFileA(name.data(), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &attributes,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                       nullptr);
}

// Everything readable from `handle` from where it stands to its end, read as
// text: the system's line ends come back as "\n".
std::string ReadAll(HANDLE handle) {
    std::string text;
    std::array<char, 4096> chunk;
    DWORD got = 0;
    while (ReadFile(handle, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr) &&
           got > 0) {
        text.append(chunk.data(), got);
    }
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' || i + 1 == text.size() || text[i + 1] != '\n') lines += text[i];
    }
    return lines;
}

// Starts `program` in `folder` with the given standard output and error; the
// child's process handle, invalid when it could not be started.
HANDLE Start(const std::string& folder, const std::string& program,
             const std::vector<std::string>& arguments, HANDLE out, HANDLE err) {
    std::string commandLine = Quoted(program);
    for (const std::string& argument : arguments) commandLine += ' ' + Quoted(argument);
    SECURITY_ATTRIBUTES attributes = Inheritable();
    Handle input(CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &attributes,
                             OPEN_EXISTING, 0, nullptr));
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.Get();
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        folder.c_str(), &startup, &process)) {
        return INVALID_HANDLE_VALUE;
    }
    CloseHandle(process.hThread);
    return process.hProcess;
}

// The exit code of the child, once it has ended; -1 for a child never started.
int WaitForExit(const Handle& child) {
    DWORD code = 0;
    if (!child.Valid() || WaitForSingleObject(child.Get(), INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(child.Get(), &code)) {
        return -1;
    }
    return static_cast<int>(code);
}

}  // namespace

ProgramRun RunProgramIn(const std::string& folder, const std::string& program) {
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    SECURITY_ATTRIBUTES attributes = Inheritable();
    if (!CreatePipe(&readEnd, &writeEnd, &attributes, 0)) return {};
    Handle reading(readEnd), writing(writeEnd);
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    Handle child(Start(folder, program, {}, writeEnd, writeEnd));
    writing.Close();  // the child holds the only writing end left: its end is the pipe's
    ProgramRun run;
    run.console = ReadAll(readEnd);
    run.exitStatus = WaitForExit(child);
    return run;
}

CapturedRun RunProgramWithArguments(const std::string& folder, const std::string& program,
                                    const std::vector<std::string>& arguments) {
    // Files rather than pipes: neither stream can fill up while the other is read.
    Handle out(OutputFile()), err(OutputFile());
    if (!out.Valid() || !err.Valid()) return {};
    Handle child(Start(folder, program, arguments, out.Get(), err.Get()));
    CapturedRun run;
    run.exitStatus = WaitForExit(child);
    for (auto [handle, text] : {std::pair{out.Get(), &run.out}, std::pair{err.Get(), &run.err}}) {
        SetFilePointer(handle, 0, nullptr, FILE_BEGIN);
        *text = ReadAll(handle);
    }
    return run;
}

}  // namespace testing_support
