// The game's side of the picture decoder program (decoder/). The two talk over a named pipe whose
// game end is overlapped, so that every read and write waits no longer than the load's deadline.
#include "ofPictureDecoderClient.h"

#include <cstddef>
#include <filesystem>
#include <new>
#include <string>
#include <utility>

#include "ofPictureDecoderProtocol.h"

namespace {
constexpr auto decoderMemoryBytes = static_cast<SIZE_T>(ofPictureDecoderMemoryBytes);

std::wstring uniquePipeName() {
  static unsigned int made = 0;
  return L"\\\\.\\pipe\\kittypen-decoder-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(++made);
}

// The job ends the decoder with the game, however the game ends, and caps its memory.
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
}  // namespace

ofPictureDecoderClient::ofPictureDecoderClient(std::wstring program, int deadlineMilliseconds)
    : program(std::move(program)), deadlineMilliseconds(deadlineMilliseconds) {}

ofPictureDecoderClient::~ofPictureDecoderClient() {
  stop();
  if (job) CloseHandle(job);
  if (transferDone) CloseHandle(transferDone);
}

bool ofPictureDecoderClient::load(const std::string& path, ofPixels& pixels, int maxSide) {
  pixels = ofPixels{};
  // A decoder that ended since the last load (killed from outside, say) is replaced first.
  if (process && WaitForSingleObject(process, 0) == WAIT_OBJECT_0) stop();
  if (!process && !start()) return false;
  try {
    if (exchange(path, pixels, maxSide)) return true;
  } catch (const std::bad_alloc&) {
    // The answer's pixels are still on their way; only a new decoder starts clean.
    stop();
  }
  pixels = ofPixels{};
  return false;
}

bool ofPictureDecoderClient::start() {
  if (!job) job = makeJob();
  if (!transferDone) transferDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!job || !transferDone) return false;
  const std::wstring name = uniquePipeName();
  pipe = CreateNamedPipeW(
      name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
      PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, 65536, 65536, 0, nullptr);
  if (pipe == INVALID_HANDLE_VALUE) return false;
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
  std::wstring commandLine = L"\"" + program + L"\"";
  const bool made =
      decoderEnd != INVALID_HANDLE_VALUE &&
      CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                     CREATE_NO_WINDOW | CREATE_SUSPENDED, nullptr, nullptr, &startup, &started);
  if (decoderEnd != INVALID_HANDLE_VALUE) CloseHandle(decoderEnd);
  if (nothing != INVALID_HANDLE_VALUE) CloseHandle(nothing);
  if (!made) {
    CloseHandle(pipe);
    pipe = INVALID_HANDLE_VALUE;
    return false;
  }
  // In the job before it runs a single instruction of its own; a decoder outside it would have no
  // memory cap and could outlive the game, so it never runs.
  if (!AssignProcessToJobObject(job, started.hProcess)) {
    TerminateProcess(started.hProcess, 1);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    CloseHandle(pipe);
    pipe = INVALID_HANDLE_VALUE;
    return false;
  }
  process = started.hProcess;
  ResumeThread(started.hThread);
  CloseHandle(started.hThread);
  return true;
}

void ofPictureDecoderClient::stop() {
  if (pipe != INVALID_HANDLE_VALUE) CloseHandle(pipe);
  pipe = INVALID_HANDLE_VALUE;
  if (!process) return;
  TerminateProcess(process, 1);
  WaitForSingleObject(process, INFINITE);
  CloseHandle(process);
  process = nullptr;
}

bool ofPictureDecoderClient::transfer(bool sending, void* buffer, DWORD count, ULONGLONG deadline) {
  auto* at = static_cast<char*>(buffer);
  while (count > 0) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = transferDone;
    ResetEvent(transferDone);
    DWORD step = 0;
    const BOOL finished = sending ? WriteFile(pipe, at, count, &step, &overlapped)
                                  : ReadFile(pipe, at, count, &step, &overlapped);
    if (!finished) {
      if (GetLastError() != ERROR_IO_PENDING) return false;
      const ULONGLONG now = GetTickCount64();
      const DWORD left = now < deadline ? static_cast<DWORD>(deadline - now) : 0;
      if (WaitForSingleObject(transferDone, left) != WAIT_OBJECT_0) {
        CancelIo(pipe);
        GetOverlappedResult(pipe, &overlapped, &step, TRUE);
        return false;
      }
      if (!GetOverlappedResult(pipe, &overlapped, &step, FALSE)) return false;
    }
    if (step == 0) return false;
    at += step;
    count -= step;
  }
  return true;
}

bool ofPictureDecoderClient::exchange(const std::string& path, ofPixels& pixels, int maxSide) {
  // The decoder started in the game's working folder, which may have changed since.
  std::error_code error;
  const std::u8string absolute =
      std::filesystem::absolute(std::filesystem::path(path), error).u8string();
  if (error || absolute.size() > ofPicturePathLimit) return false;
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(deadlineMilliseconds);
  ofPictureRequest request;
  request.pathLength = static_cast<std::uint32_t>(absolute.size());
  request.maxSide = maxSide;
  std::string pathBytes(absolute.begin(), absolute.end());
  ofPictureAnswer answer;
  if (!transfer(true, &request, sizeof request, deadline) ||
      !transfer(true, pathBytes.data(), static_cast<DWORD>(pathBytes.size()), deadline) ||
      !transfer(false, &answer, sizeof answer, deadline)) {
    stop();
    return false;
  }
  if (answer.width == 0) return false;
  if (!ofPictureAnswerIsSound(answer, maxSide)) {
    stop();
    return false;
  }
  pixels.data.resize(static_cast<std::size_t>(answer.width) * answer.height * answer.type);
  if (!transfer(false, pixels.data.data(), static_cast<DWORD>(pixels.data.size()), deadline)) {
    stop();
    return false;
  }
  pixels.width = answer.width;
  pixels.height = answer.height;
  pixels.type = static_cast<ofImageType>(answer.type);
  return true;
}

std::wstring ofPictureDecoderPath() {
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
  return (folder / ofPictureDecoderProgram).wstring() + L".exe";
}
