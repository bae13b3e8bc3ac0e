// Round trips, statuses and transport errors of the HTTP client against a loopback server.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/net/HttpClient.h"
#include "tests/engine/net/LoopbackServer.h"

namespace engine::test {
namespace {

using HttpClientTest = LoopbackTest;

TEST_F(HttpClientTest, MethodHeadersAndBodyReachTheServerAndTheReplyComesBack) {
    struct Case {
        HttpMethod method;
        std::string body;
    };
    // The length of 5 keeps the zero byte and what follows it. Zero and line ends would show a
    // body that is handled as text somewhere on the way.
    std::string binary("a\0b\r\n", 5);
    binary += std::string(64 * 1024, 'z');  // past the size at which libcurl may wait for "100 Continue"
    const Case cases[] = {
        {HttpMethod::Get, ""},
        {HttpMethod::Post, binary},
        {HttpMethod::Put, "put body"},
        {HttpMethod::Delete, "delete body"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(ToString(c.method));
        HttpRequest request = Request(Url("/echo"), c.method);
        // X-Multi is sent twice on purpose: both values must arrive, in order, and neither may
        // replace the other.
        request.headers = {{"Content-Type", "application/octet-stream"},
                           {"X-One", "1"},
                           {"X-Multi", "first"},
                           {"X-Multi", "second"}};
        request.body = c.body;

        HttpResponse response = Fetch(request);

        ASSERT_EQ(response.error, HttpError::None) << response.message;
        EXPECT_EQ(response.status, 200);
        // Compared inside EXPECT_TRUE, so that a failure prints the size and not a body of 65541
        // bytes.
        EXPECT_TRUE(response.body == "echo:" + c.body) << "got " << response.body.size() << " bytes";
        const std::string* method = FindHeader(response.headers, "x-method");  // any case finds it
        // Stops here on a missing header, as the next line reads through the pointer.
        ASSERT_NE(method, nullptr);
        EXPECT_EQ(*method, ToString(c.method));
        EXPECT_TRUE(response.message.empty());

        // Each case sends one request, so the case at index i is complete at the server once i + 1
        // have been seen.
        ASSERT_TRUE(server.WaitForRequests(i + 1));
        // This is a copy of the record, so it stays valid on its own for the checks below.
        const auto seen = server.Requests().back();
        EXPECT_EQ(seen.method, ToString(c.method));
        EXPECT_TRUE(seen.body == c.body) << "server got " << seen.body.size() << " bytes";
        // Returns the value at the given place among the headers of one name, counting index down
        // to 0 on the way. For X-Multi and 1 it passes "first", which brings index to 0, and
        // returns "second". A missing header gives a text that reads well in the failure.
        auto header = [&](const char* name, size_t index) {
            auto range = seen.headers.equal_range(name);
            for (auto it = range.first; it != range.second; ++it, --index)
                if (index == 0) return it->second;
            return std::string("<missing>");
        };
        EXPECT_EQ(header("X-One", 0), "1");
        EXPECT_EQ(header("X-Multi", 0), "first");
        EXPECT_EQ(header("X-Multi", 1), "second");
    }
}

TEST_F(HttpClientTest, CallbackRunsOnlyInsidePumpOnTheCallingThread) {
    // True only around the calls of Pump below; the callback copies it to show from where it was
    // called.
    bool pumping = false;
    int calls = 0;
    bool calledWhilePumping = false;
    std::thread::id calledOn;
    client.Send(Request(Url("/echo")), [&](const HttpResponse&) {
        ++calls;
        calledWhilePumping = pumping;
        calledOn = std::this_thread::get_id();
    });
    EXPECT_EQ(calls, 0) << "called inside Send";

    // Without this wait the check for no calls could pass merely because the request had not gone
    // out yet.
    ASSERT_TRUE(server.WaitForRequests(1));
    std::this_thread::sleep_for(200ms);  // time for the reply to reach the queue; without Pump it must wait there
    EXPECT_EQ(calls, 0) << "called without Pump";

    auto deadline = std::chrono::steady_clock::now() + kWaitBound;
    // Written out here because the flag has to be set and cleared around each Pump. The deadline
    // turns a lost reply into a failed check instead of an endless loop.
    while (calls == 0 && std::chrono::steady_clock::now() < deadline) {
        pumping = true;
        client.Pump();
        pumping = false;
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(calledWhilePumping);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
}

TEST_F(HttpClientTest, ErrorStatusesAreRepliesNotErrors) {
    // The error field tells whether a reply came at all, and status what it said, so even a 500
    // has the error None and keeps its body.
    for (int status : {201, 404, 500, 503}) {
        SCOPED_TRACE(status);
        HttpResponse response = Fetch(Request(Url("/status/" + std::to_string(status))));
        EXPECT_EQ(response.error, HttpError::None) << response.message;
        EXPECT_EQ(response.status, status);
        EXPECT_EQ(response.body, "status " + std::to_string(status));
    }
}

TEST_F(HttpClientTest, ReplySlowerThanTheTimeOutIsTimeout) {
    HttpRequest request = Request(Url("/slow"));
    // The server holds this reply and nothing here releases it, so the time-out is what ends the
    // transfer.
    request.timeoutSeconds = 0.3;

    HttpResponse response = Fetch(request);

    EXPECT_EQ(response.error, HttpError::Timeout) << response.message;
    // Status 0 stands for no reply at all; the message must still tell the method and URL that
    // failed.
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.message.find("GET " + Url("/slow")), std::string::npos) << response.message;
    EXPECT_EQ(server.SlowAnswered(), 0) << "the time-out did not end the transfer before the reply";
}

TEST_F(HttpClientTest, ClosedPortIsConnectionFailed) {
    // A socket bound to a free port but not listening: the port is ours, and refuses connections.
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    // Zeroed, so the port is 0, which asks the system to choose a free one in bind.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), length), 0);
    // Writes the port that was chosen back into address, in network byte order, hence the ntohs
    // below.
    ASSERT_EQ(::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length), 0);
    std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/echo";

    // The socket must stay open until this returns: closed earlier, its port could be given to
    // another program, which might answer.
    HttpResponse response = Fetch(Request(url));
    ::close(socket);

    EXPECT_EQ(response.error, HttpError::ConnectionFailed) << response.message;
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.message.find(url), std::string::npos) << response.message;
}

TEST_F(HttpClientTest, BodyOverTheMaximumIsTooLarge) {
    struct Case {
        std::string path;  // /sized declares its length up front, /chunked does not
        size_t maxBytes;
        HttpError expected;
    };
    // The maximum is inclusive: 1000 bytes pass at 1000 and fail at 999. Without a declared length
    // the excess shows only while the body arrives, so both ways are tried. A maximum of 0 allows
    // no body; it does not mean unlimited.
    const Case cases[] = {
        {"/sized/1000", 999, HttpError::TooLarge},    {"/sized/1000", 1000, HttpError::None},
        {"/chunked/1000", 999, HttpError::TooLarge},  {"/chunked/1000", 1000, HttpError::None},
        {"/chunked/1000", 0, HttpError::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " max " + std::to_string(c.maxBytes));
        HttpRequest request = Request(Url(c.path));
        request.maxResponseBytes = c.maxBytes;

        HttpResponse response = Fetch(request);

        EXPECT_EQ(response.error, c.expected) << response.message;
        // A reply that is too large comes back with an empty body, not with the first 999 bytes of
        // it.
        EXPECT_EQ(response.body.size(), c.expected == HttpError::None ? 1000u : 0u);
    }
}

// A redirect, to the same server or anywhere else, is the reply: nothing is sent to its target.
TEST_F(HttpClientTest, RedirectsAreNeverFollowed) {
    // Three kinds of target: this server, another port and a local file. Following the first would
    // show as an extra request in the count below, and following any of them would lose the status
    // 302.
    for (const std::string& target : {std::string("/echo"), std::string("http://localhost:1/echo"),
                                      std::string("file:///etc/hostname")}) {
        SCOPED_TRACE(target);
        const size_t before = server.Requests().size();
        HttpResponse response = Fetch(Request(Url("/redirect?to=" + target)));
        ASSERT_EQ(response.error, HttpError::None) << response.message;
        EXPECT_EQ(response.status, 302);
        const std::string* location = FindHeader(response.headers, "Location");
        ASSERT_NE(location, nullptr);
        // The target is handed to the caller unchanged, who can then decide whether to send a new
        // request.
        EXPECT_EQ(*location, target);
        EXPECT_EQ(server.Requests().size(), before + 1) << "only the redirecting request reached a server";
    }
    // The same file address asked for directly, without a redirect, must fail as well and give
    // nothing of the file.
    HttpResponse file = Fetch(Request("file:///etc/hostname"));
    EXPECT_EQ(file.error, HttpError::Other) << file.message;
    EXPECT_TRUE(file.body.empty());
}

// A TLS server with a certificate that no trusted authority signed.
std::unique_ptr<httplib::Server> SelfSignedTlsServer() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    // Versions are counted from zero here, so 2 means X.509 version 3.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Valid from now for 3600 seconds, so that the dates give no reason to refuse it and the
    // missing authority does.
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    // The name is the host that the test connects to.
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name and the certificate is signed with its own key, which
    // is what makes it self-signed.
    X509_set_issuer_name(certificate, name);
    X509_sign(certificate, key, EVP_sha256());
    auto server = std::make_unique<httplib::SSLServer>(certificate, key);  // takes its own references
    // Our own references are released only after the server was built from them.
    X509_free(certificate);
    EVP_PKEY_free(key);
    EXPECT_TRUE(server->is_valid());
    return server;
}

TEST(HttpClientTlsTest, UntrustedCertificateIsRefused) {
    // Declared before the client, so the client is destroyed first, while the server still runs.
    LoopbackServer tls(SelfSignedTlsServer());
    HttpClient client;
    Capture capture;
    client.Send(Request("https://127.0.0.1:" + std::to_string(tls.Port()) + "/echo"), capture.Callback());

    ASSERT_TRUE(PumpUntil(client, [&] { return capture.calls > 0; }));
    EXPECT_EQ(capture.calls, 1);
    EXPECT_EQ(capture.response.error, HttpError::Other) << capture.response.message;
    // Other also covers unrelated failures, such as the file address above, so the message has to
    // show that the certificate was the reason.
    EXPECT_NE(capture.response.message.find("certificate"), std::string::npos) << capture.response.message;
    EXPECT_TRUE(tls.Requests().empty()) << "the request went out over an unverified connection";
}

}  // namespace
}  // namespace engine::test
