// WebRequest.cpp
// Setting up one curl transfer, collecting its body and status, and escaping addresses.
#include "engine/platform/WebRequest.h"

#include "engine/platform/CurlLibrary.h"
#include "engine/platform/Files.h"
#include "engine/platform/WebRequestPump.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Engine
{

namespace
{

// Carries one HTTP GET from sending to its result, with the body going to memory, a file or both.
// `Send` opens the target file and hands the request to the pump, which gives it a curl handle and
// calls `SetUpTransfer`. As the pump drives curl, `OnBody` and `OnHeader` fill the request's
// fields; `Finish` turns these and curl's result into flags and an error text, then completes the
// request. Curl and the pump hold raw pointers to the request, so it must not move while it is
// carried.
constexpr long maximumRedirects = 5;

// Takes the byte unsigned, so that the bytes of a multi-byte UTF-8 character, 128 and above, fall
// under `byte > 126`. A space yields false; `EscapeUrl` handles it first.
bool IsEscaped(unsigned char byte)
{
    static constexpr std::string_view reserved = "@&;:<=>?\"'/\\!#%+$,{}|^[]`";
    return byte < 32 || byte > 126 || reserved.find(static_cast<char>(byte)) != std::string_view::npos;
}

std::string TrimLineEnd(std::string_view line)
{
    // A status line without a reason phrase can end in a space: "HTTP/2 404 \r\n" becomes "HTTP/2
    // 404".
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
        line.remove_suffix(1);
    return std::string(line);
}

} // namespace

void CurlEasyCleanup::operator()(CURL* easy) const
{
    CurlLibrary::Opened().easy_cleanup(easy);
}

WebRequest::WebRequest(std::string url, int timeoutSeconds)
    : _url(std::move(url)), _timeoutSeconds(timeoutSeconds)
{
}

WebRequest::~WebRequest()
{
    // `Remove` takes the handle out of curl and back into the pump; without it curl would call
    // back into a destroyed object.
    if (_pump)
        _pump->Remove(*this);
    ReleaseTransfer();
}

WebRequest& WebRequest::Send()
{
    if (_sent)
        return *this;
    _sent = true;
    Application* application = Application::Current();
    if (!application)
    {
        Fail("No application runs to carry the request");
        return *this;
    }
    if (!OpenTarget())
        return *this;
    application->GetService<WebRequestPump>().Add(*this);
    return *this;
}

bool WebRequest::OpenTarget()
{
    if (_targetFile.empty())
        return true;
    // A chain of downloads writes into folders that its first file found or made: they are looked at
    // only when the file cannot be created without them.
    _file.reset(std::fopen(_targetFile.c_str(), "wb"));
    int error = errno;
    const auto folder = std::filesystem::path(_targetFile).parent_path();
    if (!_file && error == ENOENT && !folder.empty() && Files::CreateDirectory(folder.string()))
    {
        _file.reset(std::fopen(_targetFile.c_str(), "wb"));
        error = errno;
    }
    if (!_file)
    {
        Fail(fmt::format("Could not create {0}: {1}", _targetFile, std::strerror(error)));
        return false;
    }
    return true;
}

bool WebRequest::SetUpTransfer(const CurlLibrary& curl)
{
    if (!_easy)
        return false;
    // The handle is new or was reset by `KeepHandle`, so every option has to be set again for each
    // transfer.
    curl.easy_setopt(_easy.get(), CURLOPT_URL, _url.c_str());
    curl.easy_setopt(_easy.get(), CURLOPT_HTTPGET, 1L);
    curl.easy_setopt(_easy.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(_easy.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(_easy.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(_easy.get(), CURLOPT_MAXREDIRS, maximumRedirects);
    curl.easy_setopt(_easy.get(), CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(_easy.get(), CURLOPT_SSL_VERIFYHOST, 2L);
    curl.easy_setopt(_easy.get(), CURLOPT_NOSIGNAL, 1L);
    // 60 seconds become 60000 ms; 0 or less leaves curl's default of no limit.
    if (_timeoutSeconds > 0)
        curl.easy_setopt(_easy.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(_timeoutSeconds) * 1000L);
    curl.easy_setopt(_easy.get(), CURLOPT_ERRORBUFFER, _curlError);
    curl.easy_setopt(_easy.get(), CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
    curl.easy_setopt(_easy.get(), CURLOPT_WRITEDATA, this);
    curl.easy_setopt(_easy.get(), CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader);
    curl.easy_setopt(_easy.get(), CURLOPT_HEADERDATA, this);
    // `Perform` reads this pointer back to find the request of a finished handle.
    curl.easy_setopt(_easy.get(), CURLOPT_PRIVATE, this);
    return true;
}

size_t WebRequest::OnBody(char* data, size_t size, size_t count, void* request)
{
    auto& self = *static_cast<WebRequest*>(request);
    const size_t bytes = size * count;
    self._bodyBytes += bytes;
    // The chunk that crosses the limit is dropped whole: with a limit of 1000 and 900 bytes
    // stored, a chunk of 200 makes the count 1100 and none of it is kept.
    if (self._maxBodyBytes > 0 && self._bodyBytes > self._maxBodyBytes)
    {
        self._tooLong = true;
        return 0; // curl ends the transfer with a write error
    }
    if (!self._file || self._keepsBody)
    {
        if (self._text.empty())
            self.ReserveText();
        self._text.append(data, bytes);
    }
    if (!self._file)
        return bytes;
    if (std::fwrite(data, 1, bytes, self._file.get()) == bytes)
        return bytes;
    self._writeFailed = true;
    return 0; // curl ends the transfer with a write error
}

void WebRequest::ReserveText()
{
    // Grown by doubling, a photo's body would pass the size from which the allocator maps fresh pages
    // for each request; its announced length is one allocation (the limit caps a false one).
    curl_off_t length = -1;
    // The length is -1 when the answer gives none, and nothing is reserved then.
    CurlLibrary::Opened().easy_getinfo(_easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (length > 0)
        _text.reserve(_maxBodyBytes > 0 ? std::min(static_cast<size_t>(length), _maxBodyBytes)
                                        : static_cast<size_t>(length));
}

size_t WebRequest::OnHeader(char* data, size_t size, size_t count, void* request)
{
    const std::string_view line(data, size * count);
    // Redirects and interim answers bring several status lines: the last one is the answer.
    if (line.starts_with("HTTP/"))
        static_cast<WebRequest*>(request)->_statusLine = TrimLineEnd(line);
    return size * count;
}

void WebRequest::Fail(std::string error)
{
    ReleaseTransfer();
    _networkError = true;
    _error = std::move(error);
    Complete();
}

void WebRequest::Finish(int result, WebRequestPump& pump)
{
    // The pump has already dropped the request, so the destructor must not call `Remove` again.
    _pump = nullptr;
    const CurlLibrary& curl = CurlLibrary::Opened();
    curl.easy_getinfo(_easy.get(), CURLINFO_RESPONSE_CODE, &_responseCode);
    // Closed here rather than by its owner, since a failed close is a failed write.
    const bool fileClosed = !_file || std::fclose(_file.release()) == 0;
    // These flags are tested before curl's result, which shows a callback's 0 merely as a write
    // error.
    if (_tooLong)
        _error = fmt::format("The body is longer than {0} bytes", _maxBodyBytes);
    else if (_writeFailed || !fileClosed)
        _error = fmt::format("Could not write {0}: {1}", _targetFile, std::strerror(errno));
    else if (result != CURLE_OK)
        _error = _curlError[0] ? _curlError : curl.easy_strerror(static_cast<CURLcode>(result));
    else if (IsHttpError())
        _error = _statusLine.empty() ? fmt::format("HTTP {0}", _responseCode) : _statusLine;
    // A 404 leaves this false, since the transfer itself worked; `_error` still holds its status
    // line.
    _networkError = _tooLong || _writeFailed || !fileClosed || result != CURLE_OK;
    // Given back before `Complete`, so that a request sent by the resumed routine can reuse the
    // handle.
    pump.KeepHandle(std::move(_easy));
    ReleaseTransfer();
    Complete(); // the awaiting routine may destroy this request: nothing may follow
}

void WebRequest::Abandon()
{
    // Cleared so that the destructor does not call into a pump that is gone.
    _pump = nullptr;
    ReleaseTransfer();
    _networkError = true;
    _error = "The application ended before the transfer";
}

void WebRequest::ReleaseTransfer()
{
    _easy.reset();
    _file.reset();
}

std::string WebRequest::EscapeUrl(std::string_view text)
{
    std::string escaped;
    // A byte becomes at most three characters. "a/b c" turns into "a%2fb+c", and an already
    // escaped "%20" into "%2520".
    escaped.reserve(text.size() * 3);
    for (const char character : text)
    {
        const auto byte = static_cast<unsigned char>(character);
        if (byte == ' ')
            escaped += '+';
        else if (IsEscaped(byte))
            escaped += fmt::format("%{0:02x}", byte);
        else
            escaped += character;
    }
    return escaped;
}

} // namespace Engine
