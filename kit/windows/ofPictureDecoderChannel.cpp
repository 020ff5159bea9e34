// The decoder program on Windows: started suspended, put in a job of its own that caps its memory
// and ends it (with whatever it started) when the game lets it go or ends, then let run. The two
// talk over a named pipe whose game end is overlapped, so that no read or write waits longer than
// the game allows. Each request is preceded by the opened file's handle, duplicated into the
// decoder, so the decoder reads what the game opened, whatever the length of its path. Windows
// has no per-picture limit of processor time: the game ends a decoder that passes it.
#include "ofPictureDecoderChannel.h"

#include <windows.h>

#include <cstdint>
#include <filesystem>

#include "ofPictureDecoderProtocol.h"
#include "ofWideText.h"

namespace {
constexpr auto decoderMemoryBytes = static_cast<SIZE_T>(ofPictureDecoderMemoryBytes);
// Far more than a request's few bytes take to enter an empty pipe.
constexpr DWORD sendMilliseconds = 2000;
// In units of 100 ns, as Windows counts processor time.
constexpr ULONGLONG processorTimeLimit = ofPictureDecoderProcessorSeconds * 10'000'000ULL;

std::wstring uniquePipeName() {
  static unsigned int made = 0;
  return L"\\\\.\\pipe\\kittypen-decoder-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(++made);
}

HANDLE makeJob() {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (!job) return nullptr;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE |
                                            JOB_OBJECT_LIMIT_PROCESS_MEMORY |
                                            JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
  limits.ProcessMemoryLimit = decoderMemoryBytes;
  if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
    CloseHandle(job);
    return nullptr;
  }
  return job;
}

ULONGLONG processorTimeOf(HANDLE process) {
  FILETIME created{};
  FILETIME exited{};
  FILETIME kernel{};
  FILETIME user{};
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  const auto count = [](const FILETIME& time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  };
  return count(kernel) + count(user);
}

class PipeChannel : public ofPictureDecoderChannel {
 public:
  PipeChannel(HANDLE job, HANDLE process, HANDLE pipe, HANDLE transferDone)
      : job(job), process(process), pipe(pipe), transferDone(transferDone) {}
  ~PipeChannel() override {
    CloseHandle(pipe);
    // The job ends every process in it as its last handle closes.
    CloseHandle(job);
    TerminateProcess(process, 1);
    WaitForSingleObject(process, INFINITE);
    CloseHandle(process);
    CloseHandle(transferDone);
  }
  PipeChannel(const PipeChannel&) = delete;
  PipeChannel& operator=(const PipeChannel&) = delete;

  bool send(const std::string& request, const ofPictureFile& file) override {
    // The portable file keeps its handle as a number.
    const auto handle =
        reinterpret_cast<HANDLE>(file.native());  // NOLINT(performance-no-int-to-ptr)
    HANDLE lent = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), handle, process, &lent, 0, FALSE,
                         DUPLICATE_SAME_ACCESS)) {
      return false;
    }
    const auto lentNumber = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(lent));
    std::string bytes(reinterpret_cast<const char*>(&lentNumber), sizeof lentNumber);
    bytes += request;
    processorTimeAtRequest = processorTimeOf(process);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      const long long step =
          transfer(true, bytes.data() + sent, bytes.size() - sent, sendMilliseconds);
      if (step <= 0) return false;
      sent += static_cast<std::size_t>(step);
    }
    return true;
  }

  long long receive(void* buffer, std::size_t count, int milliseconds) override {
    if (processorTimeOf(process) - processorTimeAtRequest > processorTimeLimit) return -1;
    return transfer(false, buffer, count, static_cast<DWORD>(milliseconds));
  }

  bool ended() override { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }

  void yieldToGame() override { SetPriorityClass(process, IDLE_PRIORITY_CLASS); }

  long long processId() const override { return GetProcessId(process); }

 private:
  // One read or write of up to `count` bytes, waiting no longer than `milliseconds`: how many
  // bytes moved, 0 for none in time, -1 when the pipe broke.
  long long transfer(bool sending, void* buffer, std::size_t count, DWORD milliseconds) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = transferDone;
    ResetEvent(transferDone);
    const DWORD asked = count > 65536 ? 65536 : static_cast<DWORD>(count);
    DWORD moved = 0;
    const BOOL finished = sending ? WriteFile(pipe, buffer, asked, &moved, &overlapped)
                                  : ReadFile(pipe, buffer, asked, &moved, &overlapped);
    if (!finished) {
      if (GetLastError() != ERROR_IO_PENDING) return -1;
      if (WaitForSingleObject(transferDone, milliseconds) != WAIT_OBJECT_0) {
        CancelIoEx(pipe, &overlapped);
      }
      // Whatever moved before it was cancelled stays moved.
      if (!GetOverlappedResult(pipe, &overlapped, &moved, TRUE)) {
        return GetLastError() == ERROR_OPERATION_ABORTED ? 0 : -1;
      }
    }
    return moved == 0 ? -1 : moved;
  }

  HANDLE job;
  HANDLE process;
  HANDLE pipe;
  HANDLE transferDone;
  ULONGLONG processorTimeAtRequest = 0;
};
}  // namespace

std::unique_ptr<ofPictureDecoderChannel> ofStartPictureDecoder(const std::string& program) {
  const std::wstring wideProgram = ofWiden(program);
  if (wideProgram.empty()) return nullptr;
  HANDLE job = makeJob();
  HANDLE transferDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  const std::wstring name = uniquePipeName();
  HANDLE pipe = CreateNamedPipeW(
      name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
      PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 65536, 65536,
      0, nullptr);
  const auto giveUp = [&] {
    if (job) CloseHandle(job);
    if (transferDone) CloseHandle(transferDone);
    if (pipe != INVALID_HANDLE_VALUE) CloseHandle(pipe);
    return nullptr;
  };
  if (!job || !transferDone || pipe == INVALID_HANDLE_VALUE) return giveUp();
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  const HANDLE decoderEnd = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, &inheritable,
                                        OPEN_EXISTING, 0, nullptr);
  // The decoder has nothing to say; what its libraries print is not the game's to show.
  const HANDLE nothing =
      CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inheritable, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = decoderEnd;
  startup.hStdOutput = decoderEnd;
  startup.hStdError = nothing;
  PROCESS_INFORMATION started{};
  std::wstring commandLine = L"\"" + wideProgram + L"\"";
  const bool made =
      decoderEnd != INVALID_HANDLE_VALUE &&
      CreateProcessW(wideProgram.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                     CREATE_NO_WINDOW | CREATE_SUSPENDED, nullptr, nullptr, &startup, &started);
  if (decoderEnd != INVALID_HANDLE_VALUE) CloseHandle(decoderEnd);
  if (nothing != INVALID_HANDLE_VALUE) CloseHandle(nothing);
  if (!made) return giveUp();
  // In the job before it runs a single instruction of its own; a decoder outside it would have no
  // memory cap and could outlive the game, so it never runs.
  if (!AssignProcessToJobObject(job, started.hProcess)) {
    TerminateProcess(started.hProcess, 1);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return giveUp();
  }
  ResumeThread(started.hThread);
  CloseHandle(started.hThread);
  return std::make_unique<PipeChannel>(job, started.hProcess, pipe, transferDone);
}

std::string ofPictureDecoderPath() {
  std::wstring self(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (length == 0) return {};
    if (length < self.size()) {
      self.resize(length);
      break;
    }
    self.resize(self.size() * 2);
  }
  const std::filesystem::path folder = std::filesystem::path(self).parent_path();
  return ofNarrow((folder / ofPictureDecoderProgram).wstring() + L".exe");
}
