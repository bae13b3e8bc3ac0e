// Cancelling requests, throwing callbacks and destroying the client: which callbacks run,
// when, and how often.

#include <stdexcept>
#include <vector>

#include "engine/net/HttpClient.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/support/LogCapture.h"

namespace engine::test {
namespace {

using HttpClientCancelTest = LoopbackTest;

TEST_F(HttpClientCancelTest, CancelledRequestIsAnsweredCancelledOnceOnTheNextPump) {
    Capture slow;
    HttpRequestId id = client.Send(Request(Url("/slow")), slow.Callback());
    // Waits until the server has the request, so that Cancel meets a transfer under way and not
    // one still to be started.
    ASSERT_TRUE(server.WaitForRequests(1));  // in flight

    EXPECT_TRUE(client.Cancel(id));
    EXPECT_EQ(slow.calls, 0) << "called inside Cancel";
    // A single Pump with no waiting loop: the answer to a cancel has to be ready at once and must
    // not wait for the network.
    client.Pump();

    EXPECT_EQ(slow.calls, 1);
    EXPECT_EQ(slow.response.error, HttpError::Cancelled);
    EXPECT_EQ(slow.response.status, 0);
    EXPECT_NE(slow.response.message.find(Url("/slow")), std::string::npos) << slow.response.message;

    // Let the held reply go; the cancelled callback must not hear of it, and the client serves on.
    server.Release();
    HttpResponse next = Fetch(Request(Url("/echo")));
    EXPECT_EQ(next.error, HttpError::None) << next.message;
    // The round trip above gave a late reply to the cancelled request time to show up; the count
    // must not have moved.
    EXPECT_EQ(slow.calls, 1);
    EXPECT_FALSE(client.Cancel(id)) << "a request whose callback ran cannot be cancelled";
}

TEST_F(HttpClientCancelTest, CancelAfterTheReplyArrivedStillAnswersCancelled) {
    Capture capture;
    HttpRequestId id = client.Send(Request(Url("/echo")), capture.Callback());
    ASSERT_TRUE(server.WaitForRequests(1));
    // The outcome is the same whether or not the reply is queued yet; waiting makes it usually so.
    std::this_thread::sleep_for(200ms);

    // A request counts as pending until its callback has run, so Cancel succeeds even when the
    // reply is already waiting in the queue.
    EXPECT_TRUE(client.Cancel(id));
    client.Pump();
    // The second Pump would bring out a queued reply that the cancel had failed to replace.
    client.Pump();

    EXPECT_EQ(capture.calls, 1);
    EXPECT_EQ(capture.response.error, HttpError::Cancelled);
    // A body that was already received is not passed on with the Cancelled answer.
    EXPECT_TRUE(capture.response.body.empty());
}

TEST_F(HttpClientCancelTest, CancelOfAnUnknownIdDoesNothing) {
    Capture capture;
    HttpRequestId id = client.Send(Request(Url("/echo")), capture.Callback());

    // Neither number belongs to a request sent here. The real request must then finish as if
    // nothing had happened.
    EXPECT_FALSE(client.Cancel(0));
    EXPECT_FALSE(client.Cancel(id + 1));
    ASSERT_TRUE(PumpUntil(client, [&] { return capture.calls > 0; }));

    EXPECT_EQ(capture.calls, 1);
    EXPECT_EQ(capture.response.error, HttpError::None) << capture.response.message;
}

TEST_F(HttpClientCancelTest, CancelAllAnswersEveryPendingRequestCancelledInSendOrder) {
    std::vector<std::pair<int, HttpError>> answers;
    // Makes a callback that notes its number and error. The index is captured by value, because
    // the parameter is gone by the time the callback runs; answers lives in the test and can be
    // captured by reference.
    auto answer = [&](int index) {
        return [&answers, index](const HttpResponse& response) { answers.emplace_back(index, response.error); };
    };
    HttpRequestId ids[] = {
        client.Send(Request(Url("/echo")), answer(0)),  // its reply is likely queued when CancelAll comes
        client.Send(Request(Url("/slow")), answer(1)),
        client.Send(Request(Url("/slow")), answer(2)),
    };
    // With all three requests at the server, CancelAll meets a mix: one that is probably answered
    // and two that are held.
    ASSERT_TRUE(server.WaitForRequests(3));
    std::this_thread::sleep_for(200ms);

    client.CancelAll();
    EXPECT_TRUE(answers.empty()) << "called inside CancelAll";
    client.Pump();

    using Answers = std::vector<std::pair<int, HttpError>>;
    // The echo request is answered Cancelled like the others, although its reply had probably come
    // in before.
    EXPECT_EQ(answers, (Answers{{0, HttpError::Cancelled}, {1, HttpError::Cancelled}, {2, HttpError::Cancelled}}));
    for (HttpRequestId id : ids) EXPECT_FALSE(client.Cancel(id));
    // Lets the two held replies go; together with the round trip below this shows that they add no
    // further answers.
    server.Release();
    EXPECT_EQ(Fetch(Request(Url("/echo"))).error, HttpError::None);
    EXPECT_EQ(answers.size(), 3u);
}

TEST_F(HttpClientCancelTest, CallbacksMaySendAndCancel) {
    Capture followUp, slow;
    // Sent first, so that its id is known when the callback of the second request cancels it.
    HttpRequestId slowId = client.Send(Request(Url("/slow")), slow.Callback());
    bool firstRan = false;
    // This runs inside Pump and calls Send and Cancel on the same client, so Pump must cope with
    // its pending requests changing while it delivers answers.
    client.Send(Request(Url("/echo")), [&](const HttpResponse&) {
        firstRan = true;
        client.Send(Request(Url("/status/404")), followUp.Callback());
        EXPECT_TRUE(client.Cancel(slowId));
    });
    ASSERT_TRUE(PumpUntil(client, [&] { return firstRan; }));
    EXPECT_EQ(slow.calls, 0) << "a cancel made inside Pump is answered on the next one";

    // Waits for both, as the reply from the server and the answer to the cancel need not come in
    // the same Pump.
    ASSERT_TRUE(PumpUntil(client, [&] { return followUp.calls > 0 && slow.calls > 0; }));
    EXPECT_EQ(followUp.response.status, 404);
    EXPECT_EQ(slow.response.error, HttpError::Cancelled);
}

TEST_F(HttpClientCancelTest, ThrowingCallbackIsLoggedAndTheOtherCallbacksOfThePumpStillRun) {
    testsupport::LogCapture log;
    struct Case {
        const char* what;
        const char* path;
        bool cancel;
        HttpError expected;
    };
    const Case cases[] = {
        {"replies", "/echo", false, HttpError::None},
        {"cancelled", "/slow", true, HttpError::Cancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log capture spans both cases, so it is emptied to let the count of one below hold
        // for each.
        log.messages.clear();
        // The server also remembers the requests of the case before: the first case waits for 2 in
        // all, the second for 4.
        size_t seen = server.Requests().size();
        Capture other;
        // The throwing callback belongs to the earlier request. If its exception left Pump, it
        // would reach this test and the other callback would not run in that Pump.
        client.Send(Request(Url(c.path)), [](const HttpResponse&) { throw std::runtime_error("bad reply handler"); });
        client.Send(Request(Url(c.path)), other.Callback());
        ASSERT_TRUE(server.WaitForRequests(seen + 2));
        std::this_thread::sleep_for(200ms);  // both replies are likely queued for one Pump
        // Replies from "/slow" are held until the release after the loop, so here CancelAll is
        // what makes the two callbacks run.
        if (c.cancel) client.CancelAll();

        // Reads the log afresh at each call, so the wait below notices an entry as soon as it is
        // written.
        auto exceptions = [&] { return log.OfLevel(LogLevel::Exception); };
        ASSERT_TRUE(PumpUntil(client, [&] { return other.calls > 0 && !exceptions().empty(); }));
        EXPECT_EQ(other.calls, 1);
        EXPECT_EQ(other.response.error, c.expected) << other.response.message;
        ASSERT_EQ(exceptions().size(), 1u);
        EXPECT_EQ(exceptions()[0].text, "bad reply handler");
        // The context names the URL, which tells a maintainer whose callback threw.
        EXPECT_NE(exceptions()[0].context.find(Url(c.path)), std::string::npos) << exceptions()[0].context;
    }
    server.Release();
    EXPECT_EQ(Fetch(Request(Url("/echo"))).error, HttpError::None) << "the client serves on";
}

TEST_F(HttpClientCancelTest, DestroyingTheClientDropsPendingCallbacksUncalled) {
    // Declared outside the block, so that they outlive the client and can be read after its
    // destructor.
    Capture arrived, inFlight;
    {
        HttpClient local;
        local.Send(Request(Url("/echo")), arrived.Callback());
        local.Send(Request(Url("/slow")), inFlight.Callback());
        ASSERT_TRUE(server.WaitForRequests(2));
        std::this_thread::sleep_for(200ms);  // the echo reply is likely queued, unpumped
    }
    EXPECT_EQ(arrived.calls, 0);
    EXPECT_EQ(inFlight.calls, 0);
    // Nothing in this test releases the slow reply, so the destructor had to give up the transfer
    // to get this far.
    EXPECT_EQ(server.SlowAnswered(), 0) << "the destructor waited for a reply instead of aborting";
}

}  // namespace
}  // namespace engine::test
