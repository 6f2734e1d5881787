#include "core/fetch/page_fetcher.h"

#include "core/fetch/partner_fetch.h"
#include "core/fetch/site_credentials.h"
#include "http_test_server.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace tessaray {
namespace {

using namespace std::chrono_literals;
using test::HttpTestServer;
using test::RawTestServer;

// Short limits so that the hostile-server cases end in seconds.
CFetchSettings TestSettings() {
    CFetchSettings settings;
    settings.m_connectTimeout = 5s;
    settings.m_lowSpeedTime = 1s;
    settings.m_totalTimeout = 20s;
    return settings;
}

struct FetchOutcome {
    ETransferOutcome eOutcome = ETransferOutcome::Other;
    int result = 0;
    int status = 0;
    std::string header;
    std::string text;
    std::size_t bytes = 0;
};

FetchOutcome FetchWith(CPageFetcher& fetcher, const std::string& url) {
    FetchOutcome outcome;
    outcome.result = fetcher.Fetch(url, outcome.text, outcome.bytes);
    outcome.status = fetcher.GetStatus();
    outcome.header = fetcher.GetHeader();
    outcome.eOutcome = fetcher.GetOutcome();
    return outcome;
}

FetchOutcome FetchUrl(const std::string& url, const CFetchSettings& settings = TestSettings()) {
    CPageFetcher fetcher(settings);
    return FetchWith(fetcher, url);
}

// Answers every request with a fixed response written byte for byte.
RawTestServer::Session Answer(std::string response) {
    return [response](RawTestServer::Connection& connection) {
        connection.ReadRequest();
        connection.Send(response);
    };
}

TEST(PageFetcherTest, SendsOnlyTheSessionHeadersAndKeepsBodiesUndecoded) {
    HttpTestServer server;
    httplib::Headers seen;
    server.Server().Get("/", [&](const httplib::Request& request, httplib::Response& response) {
        seen = request.headers;
        response.set_header("Content-Encoding", "gzip");
        response.set_header("Set-Cookie", "id=1");
        response.set_content("not really gzip", "text/html");
    });
    server.Start();

    const FetchOutcome outcome = FetchUrl(server.Url());
    EXPECT_EQ(outcome.result, kFetchOk);
    EXPECT_EQ(outcome.text, "not really gzip");
    ASSERT_EQ(seen.count("Accept"), 1u);
    EXPECT_EQ(seen.find("Accept")->second, "text/*");
    ASSERT_EQ(seen.count("User-Agent"), 1u);
    EXPECT_EQ(seen.find("User-Agent")->second, "Mozilla/4.0");
    EXPECT_EQ(seen.count("Accept-Encoding"), 0u);
    EXPECT_EQ(seen.count("Cookie"), 0u);
}

TEST(PageFetcherTest, HeaderIsTheRawBlockOfTheResponse) {
    RawTestServer server(Answer("HTTP/1.1 200 OK\r\nServer: test\r\nX-Odd:  spaced \r\n"
                                "Content-Length: 2\r\n\r\nhi"));
    const FetchOutcome outcome = FetchUrl(server.Url());
    EXPECT_EQ(outcome.result, kFetchOk);
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.header,
              "HTTP/1.1 200 OK\r\nServer: test\r\nX-Odd:  spaced \r\nContent-Length: 2\r\n\r\n");
    EXPECT_EQ(outcome.text, "hi");
    EXPECT_EQ(outcome.bytes, 2u);
}

// Which responses have their body read: with a Content-Length above 0 whatever the status,
// without one only for 200; never for 404.
TEST(PageFetcherTest, BodyIsReadAccordingToStatusAndLength) {
    struct Case {
        const char* response;
        int result;
        int status;
        const char* text;
    };
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", kFetchOk, 200, "hello"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n",
         kFetchOk, 200, "abcde"},
        {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nuntil close", kFetchOk, 200, "until close"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", kFetchOk, 200, ""},
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot here!", kFetchNotFound, 404, ""},
        {"HTTP/1.1 500 Oops\r\nContent-Length: 6\r\n\r\nbroken", kFetchOk, 500, "broken"},
        {"HTTP/1.1 500 Oops\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", kFetchOk,
         500, ""},
        {"HTTP/1.1 204 No Content\r\n\r\n", kFetchOk, 204, ""},
        {"HTTP/1.1 304 Not Modified\r\n\r\n", kFetchOk, 304, ""},
        {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", kFetchOk,
         200, "ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.response);
        RawTestServer server(Answer(c.response));
        const FetchOutcome outcome = FetchUrl(server.Url());
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.text, c.text);
        EXPECT_EQ(outcome.bytes, std::string(c.text).size());
        EXPECT_TRUE(outcome.header.starts_with("HTTP/1.1 " + std::to_string(c.status)));
    }
}

// NUL bytes are data: the text keeps every byte (they used to end the contribution of their 8192-
// or 1024-byte block, and the links after them were lost), whatever sizes the data arrives in.
TEST(PageFetcherTest, NulBytesAreKept) {
    std::string body(20000, 'a');
    body[8192 + 100] = '\0';
    body[16384 + 5] = '\0';

    HttpTestServer server;
    server.Server().Get("/known", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(body, "application/octet-stream");
    });
    server.Server().Get("/unknown", [&](const httplib::Request&, httplib::Response& response) {
        // Chunks of odd sizes that straddle the 1024-byte blocks.
        response.set_chunked_content_provider(
            "text/plain", [&](std::size_t offset, httplib::DataSink& sink) {
                const std::size_t size = std::min<std::size_t>(777, 3000 - offset);
                std::string chunk(size, 'b');
                if (offset <= 1030 && 1030 < offset + size) {
                    chunk[1030 - offset] = '\0';
                }
                sink.write(chunk.data(), chunk.size());
                if (offset + size == 3000) {
                    sink.done();
                }
                return true;
            });
    });
    server.Start();

    FetchOutcome known = FetchUrl(server.Url("/known"));
    EXPECT_EQ(known.result, kFetchOk);
    EXPECT_EQ(known.bytes, body.size());
    EXPECT_EQ(known.text, body);

    FetchOutcome unknown = FetchUrl(server.Url("/unknown"));
    EXPECT_EQ(unknown.result, kFetchOk);
    EXPECT_EQ(unknown.bytes, 3000u);
    std::string unknownBody(3000, 'b');
    unknownBody[1030] = '\0';
    EXPECT_EQ(unknown.text, unknownBody);
}

TEST(PageFetcherTest, FollowsOneRedirectForAPageAndFiveForRobotsTxt) {
    HttpTestServer server;
    auto redirect = [](int status, std::string location) {
        return [status, location](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_header("Location", location);
            response.set_content("moved", "text/plain");
        };
    };
    server.Server().Get("/target", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("final page", "text/html");
    });
    server.Server().Get("/dir/page", redirect(301, "other"));
    server.Server().Get("/blank", redirect(301, "/dir/other page"));
    server.Server().Get("/dir/other( page)?",
                        [](const httplib::Request&, httplib::Response& response) {
                            response.set_content("relative", "text/html");
                        });
    server.Server().Get("/again", redirect(302, "/again2"));
    server.Server().Get("/again2", redirect(302, "/target"));
    server.Server().Get("/none", [](const httplib::Request&, httplib::Response& response) {
        response.status = 301;
        response.set_content("no location", "text/plain");
    });
    server.Server().Get("/file", redirect(302, "file:///etc/passwd"));
    // Schemes without "//", which a resolver could take for a relative path on this host.
    int sameHostHits = 0;
    const std::vector<std::string> kOtherSchemes = {"javascript:alert(1)", "JavaScript:alert(1)",
                                                    "mailto:a@b.example", "data:text/html,x"};
    for (std::size_t i = 0; i < kOtherSchemes.size(); ++i) {
        server.Server().Get("/scheme" + std::to_string(i), redirect(302, kOtherSchemes[i]));
    }
    server.Server().Get("/(javascript|JavaScript|mailto|data):.*",
                        [&sameHostHits](const httplib::Request&, httplib::Response& response) {
                            ++sameHostHits;
                            response.set_content("followed", "text/html");
                        });
    for (int status : {301, 302, 303, 307, 308}) {
        server.Server().Get("/s" + std::to_string(status), redirect(status, "/target"));
    }
    // A chain /c0 -> /c1 -> ... -> /c5 -> /target.
    for (int hop = 0; hop <= 5; ++hop) {
        server.Server().Get("/c" + std::to_string(hop),
                            redirect(302, hop < 5 ? "/c" + std::to_string(hop + 1) : "/target"));
    }
    server.Start();

    // robots.txt is followed through five redirects, not six.
    for (const auto& [start, text] : {std::pair{"/c1", "final page"}, {"/c0", "moved"}}) {
        CPageFetcher fetcher(TestSettings());
        std::string body;
        std::size_t bytes = 0;
        EXPECT_EQ(fetcher.Fetch(server.Url(start), body, bytes, CPageFetcher::kRobotsRedirects),
                  kFetchOk);
        EXPECT_EQ(body, text) << start;
    }

    for (int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        const FetchOutcome outcome = FetchUrl(server.Url("/s" + std::to_string(status)));
        EXPECT_EQ(outcome.result, kFetchOk);
        EXPECT_EQ(outcome.status, 200);
        EXPECT_EQ(outcome.text, "final page");
        // The header block stays that of the first response.
        EXPECT_TRUE(outcome.header.starts_with("HTTP/1.1 " + std::to_string(status)));
        EXPECT_NE(outcome.header.find("Location: /target\r\n"), std::string::npos);
    }

    const FetchOutcome relative = FetchUrl(server.Url("/dir/page"));
    EXPECT_EQ(relative.status, 200);
    EXPECT_EQ(relative.text, "relative");
    EXPECT_EQ(FetchUrl(server.Url("/blank")).text, "relative");

    // The second 302 is final; its body is read because it has a Content-Length.
    const FetchOutcome twice = FetchUrl(server.Url("/again"));
    EXPECT_EQ(twice.result, kFetchOk);
    EXPECT_EQ(twice.status, 302);
    EXPECT_EQ(twice.text, "moved");

    const FetchOutcome none = FetchUrl(server.Url("/none"));
    EXPECT_EQ(none.status, 301);
    EXPECT_EQ(none.text, "no location");

    // Only http and https are followed: the redirect response is final, and its status and
    // header block (with the Location) say why.
    const FetchOutcome file = FetchUrl(server.Url("/file"));
    EXPECT_EQ(file.result, kFetchOk);
    EXPECT_EQ(file.status, 302);
    EXPECT_EQ(file.text, "moved");
    for (std::size_t i = 0; i < kOtherSchemes.size(); ++i) {
        SCOPED_TRACE(kOtherSchemes[i]);
        const FetchOutcome other = FetchUrl(server.Url("/scheme" + std::to_string(i)));
        EXPECT_EQ(other.status, 302);
        EXPECT_EQ(other.text, "moved");
        EXPECT_NE(other.header.find("Location: " + kOtherSchemes[i]), std::string::npos);
    }
    EXPECT_EQ(sameHostHits, 0);
}

TEST(PageFetcherTest, FindsLocationHeaderWhateverItsCase) {
    HttpTestServer target;
    target.Server().Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("there", "text/plain");
    });
    target.Start();
    RawTestServer server(Answer("HTTP/1.1 301 Moved\r\nContent-Location: /wrong\r\nlocation: " +
                                target.Url() + "\r\nContent-Length: 0\r\n\r\n"));
    const FetchOutcome outcome = FetchUrl(server.Url());
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.text, "there");
}

class PageFetcherAuthTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_server.Server().Get(
            "/", [](const httplib::Request& request, httplib::Response& response) {
                if (request.get_header_value("Authorization") == "Basic dXNlcjpzZWNyZXQ=") {
                    response.set_content("members only", "text/html"); // user:secret
                    return;
                }
                response.status = 401;
                response.set_header("WWW-Authenticate", "Basic realm=\"Members Area\"");
                response.set_content("denied", "text/html");
            });
        m_server.Start();
    }

    HttpTestServer m_server;
};

TEST_F(PageFetcherAuthTest, RepeatsTheRequestWithTheAnsweredCredentials) {
    CPageFetcher fetcher(TestSettings());
    SAuthChallenge asked;
    fetcher.SetAuthCallback(
        [&](const SAuthChallenge& challenge, std::string& user, std::string& password) {
            asked = challenge;
            user = "user";
            password = "secret";
            return true;
        });
    const FetchOutcome outcome = FetchWith(fetcher, m_server.Url());
    EXPECT_EQ(outcome.result, kFetchOk);
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.text, "members only");
    EXPECT_TRUE(outcome.header.starts_with("HTTP/1.1 200"));
    EXPECT_EQ(asked.strUrl, m_server.Url());
    EXPECT_EQ(asked.strOrigin, "http://127.0.0.1:" + std::to_string(m_server.Port()));
    EXPECT_EQ(asked.strRealm, "Members Area");
    EXPECT_TRUE(asked.bPlainBasic); // answering agreed to send it readable
}

TEST_F(PageFetcherAuthTest, RefusedOrMissingCallbackEndsWithResultOne) {
    CPageFetcher refusing(TestSettings());
    refusing.SetAuthCallback(
        [](const SAuthChallenge&, std::string&, std::string&) { return false; });
    const FetchOutcome refused = FetchWith(refusing, m_server.Url());
    EXPECT_EQ(refused.result, kFetchAuthRefused);
    EXPECT_EQ(refused.text, "");

    const FetchOutcome noCallback = FetchUrl(m_server.Url());
    EXPECT_EQ(noCallback.result, kFetchAuthRefused);
    EXPECT_EQ(noCallback.bytes, 0u);
}

TEST_F(PageFetcherAuthTest, CredentialsInTheUrlAreNeverSent) {
    const std::string withUserinfo =
        "http://user:secret@127.0.0.1:" + std::to_string(m_server.Port()) + "/";
    RawTestServer redirect(Answer("HTTP/1.1 302 Found\r\nLocation: " + withUserinfo +
                                  "\r\nContent-Length: 0\r\n\r\n"));
    for (const std::string& url : {withUserinfo, redirect.Url()}) {
        CPageFetcher fetcher(TestSettings());
        SAuthChallenge asked;
        fetcher.SetAuthCallback([&](const SAuthChallenge& challenge, std::string&, std::string&) {
            asked = challenge;
            return false;
        });
        // A redirected request asks nobody; the first one asks without showing the password.
        const FetchOutcome outcome = FetchWith(fetcher, url);
        EXPECT_EQ(outcome.status, 401) << url;
        EXPECT_EQ(asked.strUrl, url == withUserinfo ? m_server.Url() : "");
    }
}

TEST_F(PageFetcherAuthTest, WrongCredentialsGiveTheFinal401) {
    CPageFetcher fetcher(TestSettings());
    int asked = 0;
    fetcher.SetAuthCallback([&](const SAuthChallenge&, std::string& user, std::string& password) {
        ++asked;
        user = "user";
        password = "wrong";
        return true;
    });
    const FetchOutcome outcome = FetchWith(fetcher, m_server.Url());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(outcome.result, kFetchOk);
    EXPECT_EQ(outcome.status, 401);
    EXPECT_EQ(outcome.text, "denied");
}

TEST(SiteCredentialsTest, OneOriginWhateverItsSpelling) {
    CSiteCredentials credentials;
    EXPECT_FALSE(credentials.Set("file:///etc", "u", "p", false));
    ASSERT_TRUE(credentials.Set("http://Example.com/", "u", "p", false));
    const auto answer = [&credentials](const std::string& origin, bool bPlainBasic) {
        SAuthChallenge challenge;
        challenge.strOrigin = origin;
        challenge.bPlainBasic = bPlainBasic;
        std::string user;
        std::string password;
        const CSiteCredentials::EAnswer given = credentials.Answer(challenge, user, password);
        EXPECT_EQ(password, given == CSiteCredentials::EAnswer::Given ? "p" : "");
        return given;
    };
    using EAnswer = CSiteCredentials::EAnswer;
    EXPECT_EQ(answer("http://example.com:80", false), EAnswer::Given);
    EXPECT_EQ(answer("http://example.com:80", true), EAnswer::PlainBasic);
    EXPECT_EQ(answer("http://example.com:8080", false), EAnswer::OtherOrigin);
    EXPECT_EQ(answer("https://example.com:443", false), EAnswer::OtherOrigin);
    EXPECT_EQ(answer("http://www.example.com:80", false), EAnswer::OtherOrigin);
    ASSERT_TRUE(credentials.Set("http://example.com", "u", "p", true));
    EXPECT_EQ(answer("http://example.com:80", true), EAnswer::Given);
}

class PageFetcherTlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_certificates = test::MakeTestCertificates(m_folder.Path());
        m_pServer = std::make_unique<HttpTestServer>(m_certificates);
        m_pServer->Server().Get("/", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("secure page", "text/html");
        });
        m_pServer->Start();
    }

    CFetchSettings TrustingSettings() const {
        CFetchSettings settings = TestSettings();
        settings.m_strCaFile = m_certificates.strCaFile;
        return settings;
    }

    test::TempDir m_folder;
    test::TestCertificates m_certificates;
    std::unique_ptr<HttpTestServer> m_pServer;
};

TEST_F(PageFetcherTlsTest, FetchesOverVerifiedTls) {
    const FetchOutcome outcome = FetchUrl(m_pServer->Url(), TrustingSettings());
    EXPECT_EQ(outcome.result, kFetchOk);
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.text, "secure page");
}

TEST_F(PageFetcherTlsTest, UntrustedCertificateFails) {
    const FetchOutcome outcome = FetchUrl(m_pServer->Url());
    EXPECT_EQ(outcome.result, kFetchErrorSecureFailure);
    EXPECT_EQ(outcome.eOutcome, ETransferOutcome::Tls);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.text, "");
}

TEST_F(PageFetcherTlsTest, FollowsARedirectFromHttpToHttps) {
    HttpTestServer plain;
    const std::string target = m_pServer->Url();
    plain.Server().Get("/", [&](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(target, 301);
    });
    plain.Start();
    const FetchOutcome outcome = FetchUrl(plain.Url(), TrustingSettings());
    EXPECT_EQ(outcome.result, kFetchOk);
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.text, "secure page");
    EXPECT_TRUE(outcome.header.starts_with("HTTP/1.1 301"));
}

TEST(PageFetcherFailureTest, TransportFailuresGiveTheirErrorNumbers) {
    const FetchOutcome unresolved = FetchUrl("http://no-such-host.invalid/");
    EXPECT_EQ(unresolved.result, kFetchErrorNameNotResolved);
    EXPECT_EQ(unresolved.status, 0);

    const FetchOutcome refused =
        FetchUrl("http://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/");
    EXPECT_EQ(refused.result, kFetchErrorCannotConnect);
    EXPECT_EQ(refused.status, 0);

    RawTestServer garbage(Answer("hello there\r\n\r\n"));
    EXPECT_EQ(FetchUrl(garbage.Url()).result, kFetchErrorInvalidResponse);

    RawTestServer silentClose(
        [](RawTestServer::Connection& connection) { connection.ReadRequest(); });
    EXPECT_EQ(FetchUrl(silentClose.Url()).result, kFetchErrorInvalidResponse);
}

TEST(PageFetcherFailureTest, OnlyHttpAndHttpsAreFetched) {
    test::TempDir folder;
    const std::string path = folder.Write("secret.txt", "private");
    const FetchOutcome outcome = FetchUrl("file://" + path);
    EXPECT_EQ(outcome.result, kFetchErrorInternal);
    EXPECT_EQ(outcome.text, "");
}

TEST(PageFetcherHostileTest, EndlessBodyStopsAtTheCap) {
    const std::string line = "Disallow: /private/abc\n";
    HttpTestServer server;
    server.Server().Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider(
            "text/html", [deadline = std::chrono::steady_clock::now() +
                                     30s](std::size_t, httplib::DataSink& sink) {
                const std::string chunk(4096, 'x');
                return std::chrono::steady_clock::now() < deadline &&
                       sink.write(chunk.data(), chunk.size());
            });
    });
    server.Server().Get("/robots.txt", [&](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider(
            "text/plain", [&, deadline = std::chrono::steady_clock::now() +
                                         30s](std::size_t, httplib::DataSink& sink) {
                return std::chrono::steady_clock::now() < deadline &&
                       sink.write(line.data(), line.size());
            });
    });
    server.Start();
    CFetchSettings settings = TestSettings();
    settings.m_nBodyCap = 300'000;
    const FetchOutcome outcome = FetchUrl(server.Url(), settings);
    EXPECT_EQ(outcome.result, kFetchOk);
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.bytes, 300'000u);
    EXPECT_EQ(outcome.text.size(), 300'000u);

    // An endless robots.txt is read as its first 500 KiB, whole lines only, and still counts.
    CPageFetcher fetcher(TestSettings());
    const SRobotsFetch robots = FetchRobots(fetcher, server.Url("/robots.txt"));
    EXPECT_EQ(robots.nStatus, 200);
    EXPECT_EQ(robots.nBytes, CPageFetcher::kRobotsBodyCap);
    EXPECT_EQ(robots.strText.size(), CPageFetcher::kRobotsBodyCap / line.size() * line.size());
    EXPECT_TRUE(robots.strText.ends_with(line));
}

TEST(PageFetcherHostileTest, StalledServersAreAbandonedWithinTheLowSpeedWindow) {
    // Headers, then nothing: the response counts, with what was read (nothing).
    RawTestServer stalledBody([](RawTestServer::Connection& connection) {
        connection.ReadRequest();
        connection.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nstart");
        connection.WaitUntilStopped();
    });
    // Accepts, never answers: no response, a time-out.
    RawTestServer mute(
        [](RawTestServer::Connection& connection) { connection.WaitUntilStopped(); });

    const auto begin = std::chrono::steady_clock::now();
    const FetchOutcome stalled = FetchUrl(stalledBody.Url());
    EXPECT_EQ(stalled.result, kFetchOk);
    EXPECT_EQ(stalled.status, 200);
    EXPECT_EQ(stalled.text, "start");
    EXPECT_EQ(stalled.bytes, 5u);

    const FetchOutcome silent = FetchUrl(mute.Url());
    EXPECT_EQ(silent.result, kFetchErrorTimeout);
    EXPECT_EQ(silent.status, 0);
    // Two one-second windows; the bound is generous.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 15s);
}

TEST(PageFetcherHostileTest, ResetInsideTheBodyKeepsThePartialBody) {
    RawTestServer server([](RawTestServer::Connection& connection) {
        connection.ReadRequest();
        connection.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(300, 'p'));
        std::this_thread::sleep_for(100ms); // let the bytes arrive before the reset
        connection.Reset();
    });
    const FetchOutcome outcome = FetchUrl(server.Url());
    EXPECT_EQ(outcome.result, kFetchOk);
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.bytes, 300u);
    EXPECT_EQ(outcome.text, std::string(300, 'p'));
}

TEST(PageFetcherHostileTest, HugeHeaderLineIsAnInvalidResponse) {
    RawTestServer server(Answer("HTTP/1.1 200 OK\r\nX-Huge: " + std::string(1 << 20, 'h') +
                                "\r\nContent-Length: 2\r\n\r\nhi"));
    const FetchOutcome outcome = FetchUrl(server.Url());
    EXPECT_EQ(outcome.result, kFetchErrorInvalidResponse);
    EXPECT_EQ(outcome.text, "");
}

TEST(PageFetcherHostileTest, CancelStopsABlockedFetchAtOnce) {
    RawTestServer mute(
        [](RawTestServer::Connection& connection) { connection.WaitUntilStopped(); });
    CFetchSettings settings = TestSettings();
    settings.m_lowSpeedTime = 60s;
    CPageFetcher fetcher(settings);
    std::thread canceller([&] {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (mute.ConnectionCount() == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
        }
        fetcher.Cancel();
    });
    const auto begin = std::chrono::steady_clock::now();
    const FetchOutcome outcome = FetchWith(fetcher, mute.Url());
    canceller.join();
    EXPECT_NE(outcome.result, kFetchOk);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 5s);
    // Later fetches of a cancelled fetcher fail at once.
    EXPECT_NE(FetchWith(fetcher, mute.Url()).result, kFetchOk);
}

// Every way a page can end, each against a server that ends it that way.
TEST(PageFetcherHostileTest, OutcomeSaysWhetherThePageArrivedWhole) {
    using enum ETransferOutcome;
    const auto sendThenHang = [](std::string bytes) {
        return [bytes](RawTestServer::Connection& connection) {
            connection.ReadRequest();
            connection.Send(bytes);
            connection.WaitUntilStopped();
        };
    };
    const auto trickle = [](RawTestServer::Connection& connection) {
        connection.ReadRequest();
        connection.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
        for (int i = 0; i < 100 && !connection.IsStopping() && connection.Send("x"); ++i) {
            std::this_thread::sleep_for(100ms);
        }
    };
    const auto reset = [](RawTestServer::Connection& connection) {
        connection.ReadRequest();
        connection.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nabc");
        std::this_thread::sleep_for(100ms);
        connection.Reset();
    };
    CFetchSettings capped = TestSettings();
    capped.m_nBodyCap = 10;
    CFetchSettings slow = TestSettings();
    slow.m_totalTimeout = 2s;

    struct Case {
        const char* what;
        RawTestServer::Session session;
        CFetchSettings settings;
        ETransferOutcome expected;
    };
    const Case cases[] = {
        {"whole", Answer("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi"), TestSettings(),
         Complete},
        {"not found", Answer("HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\nno"),
         TestSettings(), HttpError},
        {"server error", Answer("HTTP/1.1 500 Oops\r\nContent-Length: 2\r\n\r\nno"), TestSettings(),
         HttpError},
        {"silent after headers", sendThenHang("HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\nab"),
         TestSettings(), Timeout},
        {"trickle", trickle, slow, TooSlow},
        {"reset", reset, TestSettings(), Reset},
        {"short body", Answer("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"), TestSettings(),
         ShortBody},
        {"bad chunk size",
         Answer("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n"),
         TestSettings(), BadChunking},
        {"size cap", Answer("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\n" + std::string(50, 'c')),
         capped, SizeCap},
        {"no response", Answer("hello there\r\n\r\n"), TestSettings(), Other},
    };
    for (const Case& c : cases) {
        RawTestServer server(c.session);
        EXPECT_EQ(FetchUrl(server.Url(), c.settings).eOutcome, c.expected) << c.what;
    }
    EXPECT_EQ(FetchUrl("http://no-such-host.invalid/").eOutcome, Dns);
    EXPECT_EQ(FetchUrl("http://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/").eOutcome,
              Refused);
}

} // namespace
} // namespace tessaray
