#include "core/history/history_db.h"
#include "core/project/project.h"
#include "core/util/string_util.h"

#include "http_test_server.h"
#include "program_runner.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessaray {
namespace {

using test::ReadAll;
using test::TempDir;

using Result = test::ProgramResult;
using test::Finish;
using test::RunCli;
using test::Spawn;
using test::SpawnCli;

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    ReplaceAll(text, what, with);
    return text;
}

// The port of the test server varies from run to run; it is replaced by "PORT" before texts are
// compared. The server's headers carry no date, so everything else is the same in every run.
std::string MaskPort(const std::string& text, int port) {
    return Replaced(text, ":" + std::to_string(port), ":PORT");
}

class AnalyzeCommand : public ::testing::Test {
protected:
    AnalyzeCommand() {
        m_server.Server().Get("/links.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><head><title>Links</title></head><body>"
                            "<a href=\"/home.html\">Home</a>"
                            "<a href=\"http://shop.example/\">The shop</a>"
                            "<a href=\"http://shop.example/tea.html\" rel=\"sponsored\">Tea</a>"
                            "</body></html>",
                            "text/html");
        });
        m_server.Server().Get(
            "/none.html", [this](const httplib::Request&, httplib::Response& res) {
                res.set_content("<html><body><a href=\"http://other.example/\">x</a></body></html>",
                                "text/html");
                ++m_nNoneServed;
            });
        m_server.Server().Get(
            "/locked.html", [](const httplib::Request& request, httplib::Response& res) {
                if (request.get_header_value("Authorization") != "Basic dTpzM2NyZXQtUHc=") {
                    res.status = 401; // u:s3cret-Pw
                    res.set_header("WWW-Authenticate", "Basic realm=\"members\"");
                    return;
                }
                res.set_content("<html><body><a href=\"http://shop.example/\">x</a></body></html>",
                                "text/html");
            });
        // Its link turns nofollow when the test switches it.
        m_server.Server().Get(
            "/switch.html", [this](const httplib::Request&, httplib::Response& res) {
                res.set_content(std::string("<html><body><a href=\"http://shop.example/\"") +
                                    (m_bSwitched ? " rel=\"nofollow\"" : "") +
                                    ">Shop</a></body></html>",
                                "text/html");
            });
        // Answers 404 as often as the test asks, then the page with its link.
        m_server.Server().Get(
            "/flaky.html", [this](const httplib::Request&, httplib::Response& res) {
                if (m_nFlakyFailures > 0) {
                    --m_nFlakyFailures;
                    res.status = 404;
                    return;
                }
                res.set_content("<html><body><a href=\"http://shop.example/\">x</a></body></html>",
                                "text/html");
            });
        // The pages asked for, in the order they were answered.
        m_server.Server().set_logger([this](const httplib::Request& req, const httplib::Response&) {
            if (req.path.ends_with(".html")) {
                const std::lock_guard lock(m_requestsMutex);
                m_requests.push_back(req.path);
            }
        });
        // Its link, a bot wall (Cloudflare's challenge) or no link, as the test sets it.
        m_server.Server().Get(
            "/walled.html", [this](const httplib::Request& request, httplib::Response& res) {
                m_bOwnAgent = request.get_header_value("User-Agent") == "Tessaray/1.0";
                if (m_nWall == 1) {
                    res.status = 403;
                    res.set_header("cf-mitigated", "challenge");
                    res.set_content("<html><head><title>Just a moment...</title></head></html>",
                                    "text/html");
                    return;
                }
                res.set_content(m_nWall == 0 ? "<a href=\"http://shop.example/\">Shop</a>" : "x",
                                "text/html");
            });
        // Its link for browsers only.
        m_server.Server().Get(
            "/cloak.html", [this](const httplib::Request& request, httplib::Response& res) {
                const bool bGooglebot = request.get_header_value("User-Agent") ==
                                        "Mozilla/5.0 (compatible; Googlebot/2.1; "
                                        "+http://www.google.com/bot.html)";
                m_nGooglebotRequests += bGooglebot ? 1 : 0;
                res.set_content(bGooglebot ? "x" : "<a href=\"http://shop.example/\">Shop</a>",
                                "text/html");
            });
        // Answer once the test releases them (or after ten seconds).
        for (const auto& [path, release] :
             {std::pair{"/slow.html", &m_bReleaseSlow}, std::pair{"/held.html", &m_bReleaseHeld}}) {
            // A structured binding cannot be captured by every compiler we build with (clang 14).
            const std::atomic<bool>* released = release;
            m_server.Server().Get(path, [released](const httplib::Request&,
                                                   httplib::Response& res) {
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!*released && std::chrono::steady_clock::now() < deadline) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                res.set_content("<html><body><a href=\"http://shop.example/\">x</a></body></html>",
                                "text/html");
            });
        }
        m_server.Server().Post("/hook", [this](const httplib::Request& req, httplib::Response&) {
            const std::lock_guard lock(m_hookMutex);
            m_hooks.push_back(req.body);
        });
        m_server.Start();
    }

    std::vector<std::string> Hooks() {
        const std::lock_guard lock(m_hookMutex);
        return m_hooks;
    }

    // A project of the shop http://shop.example with the given partner entries; its pages are
    // read raw unless a test renders them.
    std::string MakeProject(const std::vector<std::string>& entries,
                            ERenderMode eRender = ERenderMode::Off) {
        CProject project;
        project.StartNew("http://shop.example");
        project.SetRenderMode(eRender);
        for (const std::string& entry : entries) {
            project.AddPartnerUrl(entry);
        }
        CLineList google;
        google.Add(m_server.Url("/links.html"));
        project.SetExternalLinks(google);
        const std::string path = m_dir.File("shop.tsrp");
        EXPECT_TRUE(project.Save(path));
        return path;
    }

    std::string Mask(const std::string& text) const { return MaskPort(text, m_server.Port()); }

    std::atomic<bool> m_bReleaseSlow{false};
    std::atomic<bool> m_bReleaseHeld{false};
    std::atomic<int> m_nNoneServed{0};
    std::atomic<bool> m_bSwitched{false};
    std::atomic<int> m_nFlakyFailures{0};
    std::mutex m_requestsMutex;
    std::vector<std::string> m_requests;
    std::mutex m_hookMutex;
    std::vector<std::string> m_hooks; // the bodies the webhook received
    std::atomic<int> m_nWall{0};
    std::atomic<bool> m_bOwnAgent{false};
    std::atomic<int> m_nGooglebotRequests{0};
    test::HttpTestServer m_server;
    TempDir m_dir;
};

// Without a browser, auto renders nothing and says so once; always is refused before any fetch.
TEST_F(AnalyzeCommand, RenderingWithoutABrowser) {
    const std::string project = MakeProject({m_server.Url("/none.html")}, ERenderMode::Auto);
    ::setenv("TESSARAY_BROWSER", m_dir.File("no-browser").c_str(), 1);
    const Result automatic = RunCli(m_dir, {"analyze", project, "--json", m_dir.File("r.json")});
    const Result always = RunCli(m_dir, {"analyze", project, "--render", "always"});
    ::unsetenv("TESSARAY_BROWSER");
    EXPECT_EQ(automatic.nExit, 4) << automatic.strErr;
    EXPECT_EQ(
        automatic.strErr.find("No browser found; pages are not rendered (install chromium)\n"), 0u)
        << automatic.strErr;
    EXPECT_NE(ReadAll(m_dir.File("r.json")).find("\"rendered\": \"no\""), std::string::npos);
    EXPECT_EQ(always.nExit, 2);
    EXPECT_NE(always.strErr.find("--render always needs a browser"), std::string::npos);
    EXPECT_EQ(m_nNoneServed, 1);
}

TEST_F(AnalyzeCommand, CsvReportIsByteForByteTheSavedReport) {
    const std::string project =
        MakeProject({m_server.Url("/links.html") + " - swap since 2019", m_server.Url("/none.html"),
                     m_server.Url("/gone.html")});
    const Result result = RunCli(m_dir, {"analyze", project, "--csv", m_dir.File("report.csv")});

    // gone.html answers 404: a partner was unreachable.
    ASSERT_EQ(result.nExit, 5) << result.strErr;
    EXPECT_EQ(result.strOut, "");
    EXPECT_EQ(Mask(ReadAll(m_dir.File("report.csv"))),
              ReadAll(TESSARAY_TEST_DATA_DIR "/cli/analyze_expected.csv"));
    // The output log, line by line as it happened.
    EXPECT_EQ(Mask(result.strErr),
              "http://127.0.0.1:PORT/links.html - loading... ready;  analyzing ... ready\n"
              "http://127.0.0.1:PORT/none.html - loading... ready;  analyzing ... ready\n"
              "http://127.0.0.1:PORT/gone.html - loading... ready;  analyzing ... ready\n"
              "analyzing ready\n");

    // "-" writes the same bytes to stdout; --quiet keeps stderr empty; a bare file name is one
    // in the current folder.
    const Result toStdout = RunCli(m_dir, {"analyze", "shop.tsrp", "--csv", "-", "--quiet"});
    ASSERT_EQ(toStdout.nExit, 5) << toStdout.strErr;
    EXPECT_EQ(toStdout.strOut, ReadAll(m_dir.File("report.csv")));
    EXPECT_EQ(toStdout.strErr, "");
}

TEST_F(AnalyzeCommand, SummaryWithoutReportFilesInEnglishAndGerman) {
    const std::string project = MakeProject(
        {m_server.Url("/links.html"), m_server.Url("/none.html"), m_server.Url("/gone.html")});

    const Result english = RunCli(m_dir, {"analyze", project, "--quiet"});
    ASSERT_EQ(english.nExit, 5) << english.strErr;
    // The summary lines up its columns for the real port, which has one digit more than "PORT".
    EXPECT_EQ(Mask(english.strOut),
              "No.  Partner URL                        S.Code  Listed  Follow(Meta)  Follow(Link)  "
              "Robots-Allow  Google  Verdict\n"
              "  1  http://127.0.0.1:PORT/links.html  200     Yes     NA            Follow        "
              "Allow         Yes     counts\n"
              "  2  http://127.0.0.1:PORT/links.html  200     Yes     NA            Nofollow      "
              "Allow         Yes     does not count (rel-sponsored)\n"
              "  3  http://127.0.0.1:PORT/none.html   200     No                                  "
              "              No      missing\n"
              "  4  http://127.0.0.1:PORT/gone.html   404     No                                  "
              "              No      unreachable (http-status)\n"
              "\n"
              "3 partners, 2 listed links, 1 nofollow links, 1 failed fetches\n"
              "3 partners: 1 counts, 0 do not count, 1 missing, 1 unreachable\n");

    const Result german = RunCli(m_dir, {"analyze", project, "--lang", "de"});
    ASSERT_EQ(german.nExit, 5) << german.strErr;
    EXPECT_EQ(german.strOut.rfind("Nr.  Partner URL", 0), 0u) << german.strOut;
    EXPECT_NE(german.strOut.find("gelistet"), std::string::npos);
    EXPECT_NE(german.strOut.find("Bewertung"), std::string::npos);
    EXPECT_NE(
        german.strOut.find("3 Partner: 1 zählt, 0 zählen nicht, 1 fehlt, 1 nicht erreichbar\n"),
        std::string::npos);
    EXPECT_NE(german.strOut.find("3 Partner, 2 gelistete Links, 1 Nofollow-Links, 1 "
                                 "fehlgeschlagene Abrufe\n"),
              std::string::npos);
    EXPECT_NE(german.strErr.find(" - laden... fertig;  analysieren ... fertig\n"),
              std::string::npos);
    EXPECT_NE(german.strErr.find("\nanalysieren fertig\n"), std::string::npos);
}

TEST_F(AnalyzeCommand, HtmlReportWithTemplate) {
    const std::string project = MakeProject({m_server.Url("/links.html")});
    const std::string html = m_dir.File("report.html");
    m_dir.Write("t.html", "<html><title>%PROJECT% %DATE%</title><table>\r\n"
                          "<!--TABLEHEADER--><tr><th>x</th></tr><!--/TABLEHEADER-->\r\n"
                          "<!--TABLEROW--><tr><td>x</td></tr><!--/TABLEROW-->\r\n"
                          "</table></html>");

    const Result result = RunCli(
        m_dir, {"analyze", project, "--html", html, "--template", m_dir.File("t.html"), "--quiet"});

    ASSERT_EQ(result.nExit, 0) << result.strErr;
    const std::string page = ReadAll(html);
    EXPECT_EQ(page.rfind("<html><title>shop ", 0), 0u) << page;
    EXPECT_NE(page.find("<th>Partner URL</th>"), std::string::npos);
    EXPECT_NE(page.find("<td>The shop</td>"), std::string::npos);
    EXPECT_NE(page.find("</table><BR><BR>\r\n\r\n</html>"), std::string::npos);
    // The default template lies beside the program.
    const Result byDefault = RunCli(m_dir, {"analyze", project, "--html", html, "--quiet"});
    EXPECT_EQ(byDefault.nExit, 0) << byDefault.strErr;
}

TEST_F(AnalyzeCommand, JsonReportAndExitCodesFollowTheVerdicts) {
    const std::string counting = MakeProject({m_server.Url("/links.html")});
    const Result json = RunCli(m_dir, {"analyze", counting, "--json", "-", "--quiet"});
    EXPECT_EQ(json.nExit, 0) << json.strErr;
    for (const char* part :
         {"{\"project\": \"shop\", \"domain\": \"http://shop.example\", \"started\": \"20",
          "\"status\": 200, \"bytes\": 193, \"outcome\": \"complete\"",
          "\"robots_txt\": {\"status\": 404, \"googlebot_allowed\": true}",
          "\"rel\": [\"sponsored\"], \"script_inserted\": false, \"hidden\": \"\", "
          "\"verdict\": \"does-not-count\", \"reasons\": [{\"code\": "
          "\"rel-sponsored\", \"text\": \"The link is marked rel=sponsored.\"}]",
          "\"summary\": {\"partners\": 1, \"counts\": 1, \"does_not_count\": 0, \"missing\": 0, "
          "\"unreachable\": 0}}\n"}) {
        EXPECT_NE(json.strOut.find(part), std::string::npos) << part << "\n" << json.strOut;
    }
    // A missing link gives 4; a report that cannot be written gives 1.
    const std::string missing = MakeProject({m_server.Url("/none.html")});
    EXPECT_EQ(RunCli(m_dir, {"analyze", missing, "--quiet"}).nExit, 4);
    EXPECT_EQ(
        RunCli(m_dir, {"analyze", missing, "--quiet", "--json", m_dir.File("no/such.json")}).nExit,
        1);
    EXPECT_NE(RunCli(m_dir, {"analyze", "--help"}).strOut.find("4 a link is missing"),
              std::string::npos);
}

TEST_F(AnalyzeCommand, HistoryKeepsEveryRunAndExitCodeThreeAlertsOnChange) {
    const std::string project =
        MakeProject({m_server.Url("/links.html"), m_server.Url("/switch.html")});
    ASSERT_EQ(RunCli(m_dir, {"analyze", project, "--quiet", "--changes"}).nExit, 0);
    EXPECT_TRUE(std::filesystem::exists(project + "-history"));
    EXPECT_EQ(RunCli(m_dir, {"history", project, "--changes"}).nExit, 2); // one run only

    m_bSwitched = true;
    const Result changed =
        RunCli(m_dir, {"analyze", project, "--quiet", "--changes", "--confirm-delay", "1"});
    EXPECT_EQ(changed.nExit, 3) << changed.strErr;
    EXPECT_NE(changed.strOut.find("does not count (rel-nofollow) (confirmed)\n"), std::string::npos)
        << changed.strOut;
    EXPECT_NE(Mask(changed.strOut)
                  .find("  worse         http://127.0.0.1:PORT/switch.html -> "
                        "http://shop.example/  verdict-changed: counts -> does-not-count "
                        "(rel-nofollow)\n"),
              std::string::npos)
        << changed.strOut;

    // Bad but unchanged: 4, or 0 when only changes should alert.
    EXPECT_EQ(RunCli(m_dir, {"analyze", project, "--quiet"}).nExit, 4);
    EXPECT_EQ(RunCli(m_dir, {"analyze", project, "--quiet", "--alert-on-change-only"}).nExit, 0);

    const Result list = RunCli(m_dir, {"history", project});
    EXPECT_EQ(list.nExit, 0);
    EXPECT_EQ(std::count(list.strOut.begin(), list.strOut.end(), '\n'), 5) << list.strOut;
    EXPECT_NE(list.strOut.find("completed         2       1               1"), std::string::npos)
        << list.strOut;
    // A run stopped before the second partner, stored last: the changes compare the last two
    // completed runs, and a run named with it compares only the partners it reached.
    {
        CHistoryDb history;
        ASSERT_TRUE(history.Open(project + "-history", false));
        CReadRunResult read = history.ReadRun(4);
        ASSERT_TRUE(read);
        SStoredRun stopped = std::move(read).Value();
        std::erase_if(stopped.rows, [](const SStoredRow& row) {
            return row.cells[kColPartnerUrl].ends_with("/switch.html");
        });
        stopped.info.bCompleted = false;
        ASSERT_EQ(history.Store(stopped).Value(), 5);
    }
    const Result withStopped = RunCli(m_dir, {"history", project, "--changes", "4", "5"});
    EXPECT_NE(withStopped.strOut.find("to run 5 (20"), std::string::npos) << withStopped.strOut;
    EXPECT_EQ(withStopped.strOut.find("partner-removed"), std::string::npos) << withStopped.strOut;
    const Result unchanged = RunCli(m_dir, {"history", project, "--changes", "--json"});
    EXPECT_NE(unchanged.strOut.find("\"alarming\": false,\n \"changes\": []"), std::string::npos)
        << unchanged.strOut;
    const Result json = RunCli(m_dir, {"history", project, "--changes", "1", "2", "--json"});
    EXPECT_NE(json.strOut.find("{\"kind\": \"verdict-changed\", \"class\": \"worse\""),
              std::string::npos)
        << json.strOut;
    EXPECT_EQ(RunCli(m_dir, {"history", project, "--changes", "1", "9"}).nExit, 2);
}

// A partner worse than in the last completed run is fetched once more after the pause while the
// others go on, and the second answer stands; an unreachable page alerts (exit 3 and the webhook
// alike) only in its second run.
TEST_F(AnalyzeCommand, ConfirmsBeforeItAlertsAndUnreachableAlertsWhenItPersists) {
    const std::string project =
        MakeProject({m_server.Url("/flaky.html"), m_server.Url("/links.html")});
    ASSERT_EQ(
        RunCli(m_dir, {"project", "alerts", project, "--webhook", m_server.Url("/hook")}).nExit, 0);
    const auto analyze = [&](const char* delay) {
        return RunCli(m_dir, {"analyze", project, "--quiet", "--parallel", "1", "--confirm-delay",
                              delay, "--summary", "--json", m_dir.File("run.json")});
    };
    ASSERT_EQ(analyze("1").nExit, 0);

    // A hiccup: 404 once, 200 on the second fetch, which came after the other partner's although
    // the window holds one fetch.
    m_nFlakyFailures = 1;
    m_requests.clear();
    const Result hiccup = analyze("1");
    EXPECT_EQ(hiccup.nExit, 0) << hiccup.strOut;
    EXPECT_NE(hiccup.strOut.find("counts (confirmed)\n"), std::string::npos) << hiccup.strOut;
    EXPECT_NE(ReadAll(m_dir.File("run.json"))
                  .find("\"confirmed\": true, \"first_answer\": {\"status\": 404, \"outcome\": "
                        "\"http-error\", \"verdict\": \"unreachable\""),
              std::string::npos)
        << ReadAll(m_dir.File("run.json"));
    {
        const std::lock_guard lock(m_requestsMutex);
        EXPECT_EQ(m_requests,
                  (std::vector<std::string>{"/flaky.html", "/links.html", "/flaky.html"}));
    }

    // Gone for good: the first unreachable run does not alert, the second does, the third not
    // again; without confirmation (0) as well.
    m_nFlakyFailures = 1000;
    EXPECT_EQ(analyze("1").nExit, 5);
    EXPECT_TRUE(Hooks().empty());
    EXPECT_EQ(analyze("0").nExit, 3);
    ASSERT_EQ(Hooks().size(), 1U);
    EXPECT_NE(Hooks()[0].find("flaky.html"), std::string::npos) << Hooks()[0];
    EXPECT_EQ(analyze("0").nExit, 5);
    EXPECT_EQ(Hooks().size(), 1U);
    const Result history = RunCli(m_dir, {"history", project, "--changes", "1", "2"});
    EXPECT_NE(Mask(history.strOut)
                  .find(": 0\nConfirmed by a second fetch in run 2: 1\n  "
                        "http://127.0.0.1:PORT/flaky.html  first answer: status 404, "
                        "unreachable (http-status 404)\n"),
              std::string::npos)
        << history.strOut;
}

TEST_F(AnalyzeCommand, AlertsGoOutOnChangesForTheWorseAndAreKeptWithTheRun) {
    const std::string project =
        MakeProject({m_server.Url("/links.html"), m_server.Url("/switch.html")});
    const Result stored =
        RunCli(m_dir, {"project", "alerts", project, "--webhook", m_server.Url("/hook")});
    EXPECT_EQ(stored.nExit, 0) << stored.strErr;
    EXPECT_NE(Mask(stored.strOut).find("Webhook:             http://127.0.0.1:PORT/hook\n"),
              std::string::npos)
        << stored.strOut;
    EXPECT_EQ(RunCli(m_dir, {"project", "alerts", project, "--smtp", "http://mail.test"}).nExit, 2);
    ASSERT_EQ(RunCli(m_dir, {"analyze", project, "--quiet"}).nExit, 0);
    EXPECT_TRUE(Hooks().empty()); // nothing to compare with, nothing sent

    // A mail that cannot go out is said and stored; the webhook still gets the changes, and the
    // exit code is the run's.
    m_bSwitched = true;
    const std::string unusedPort = std::to_string(test::UnusedPort());
    const Result changed =
        RunCli(m_dir, {"analyze", project, "--quiet", "--confirm-delay", "0", "--mail-to",
                       "me@shop.example", "--smtp", "smtp://127.0.0.1:" + unusedPort});
    EXPECT_EQ(changed.nExit, 3) << changed.strErr;
    EXPECT_NE(changed.strErr.find("tessaray-cli: the alert by mail to me@shop.example failed: "),
              std::string::npos)
        << changed.strErr;
    ASSERT_EQ(Hooks().size(), 1U);
    EXPECT_NE(Hooks()[0].find("\"class\": \"worse\""), std::string::npos) << Hooks()[0];
    ASSERT_EQ(RunCli(m_dir, {"analyze", project, "--quiet"}).nExit, 4);
    EXPECT_EQ(Hooks().size(), 1U); // unchanged: no alert

    const Result list = RunCli(m_dir, {"history", project});
    EXPECT_NE(Mask(list.strOut)
                  .find("\nAlerts:\n run  channel   sent    target: message\n"
                        "   2  mail      failed  me@shop.example: "),
              std::string::npos)
        << list.strOut;
    EXPECT_NE(Mask(list.strOut).find("   2  webhook   yes     http://127.0.0.1:PORT: HTTP 200\n"),
              std::string::npos)
        << list.strOut;
}

TEST_F(AnalyzeCommand, ABotWallIsBlockedNeverALostLink) {
    const std::string project = MakeProject({m_server.Url("/walled.html")});
    ASSERT_EQ(RunCli(m_dir, {"analyze", project, "--quiet", "--user-agent", "Tessaray/1.0"}).nExit,
              0);
    EXPECT_TRUE(m_bOwnAgent);
    m_nWall = 1;
    const Result walled = RunCli(m_dir, {"analyze", project, "--quiet", "--json", "-"});
    EXPECT_EQ(walled.nExit, 5) << walled.strErr; // unreachable, not 3
    EXPECT_NE(walled.strOut.find(
                  "\"verdict\": \"unreachable\", \"reasons\": [{\"code\": "
                  "\"blocked\", \"text\": \"The site's bot protection answered instead of the "
                  "page; open it in your browser.\"}]"),
              std::string::npos)
        << walled.strOut;
    // The link gone once the wall is down is lost against the run before the wall.
    m_nWall = 2;
    const Result lost =
        RunCli(m_dir, {"analyze", project, "--quiet", "--changes", "--confirm-delay", "0"});
    EXPECT_EQ(lost.nExit, 3) << lost.strErr;
    EXPECT_NE(lost.strOut.find("link-lost"), std::string::npos) << lost.strOut;
}

TEST_F(AnalyzeCommand, AsGooglebotAPageThatHidesItsLinkIsCloaked) {
    const std::string project =
        MakeProject({m_server.Url("/cloak.html"), m_server.Url("/links.html")});
    const std::string cloaked = "{\"code\": \"cloaked\", \"text\": \"The page shows Googlebot "
                                "other links than browsers.\"}";
    const Result plain = RunCli(m_dir, {"analyze", project, "--quiet", "--json", "-"});
    EXPECT_EQ(plain.strOut.find(cloaked), std::string::npos) << plain.strOut;
    EXPECT_EQ(m_nGooglebotRequests, 0);

    const Result json =
        RunCli(m_dir, {"analyze", project, "--quiet", "--as-googlebot", "--json", "-"});
    EXPECT_EQ(json.nExit, 0) << json.strErr; // a warning: the link still counts
    const std::size_t first = json.strOut.find(cloaked);
    ASSERT_NE(first, std::string::npos) << json.strOut;
    EXPECT_EQ(json.strOut.find(cloaked, json.strOut.find("/links.html\"")), std::string::npos)
        << json.strOut;
    EXPECT_EQ(m_nGooglebotRequests, 1);
}

TEST_F(AnalyzeCommand, DamagedHistoryNeverStopsTheRun) {
    const std::string project = MakeProject({m_server.Url("/links.html")});
    const std::string damaged = m_dir.Write("shop.tsrp-history", std::string(4096, 'x'));
    const Result result = RunCli(m_dir, {"analyze", project, "--quiet", "--csv", "-"});
    EXPECT_EQ(result.nExit, 0);
    EXPECT_NE(result.strOut.find("shop.example"), std::string::npos);
    EXPECT_EQ(result.strErr, "tessaray-cli: history off: " + damaged +
                                 ": cannot read the history: file is not a database (the "
                                 "analysis goes on)\n");
    EXPECT_EQ(ReadAll(damaged), std::string(4096, 'x'));

    // Nor does a link in the history's place, which is never followed.
    std::filesystem::remove(damaged);
    std::filesystem::create_symlink(m_dir.File("elsewhere.db"), damaged);
    const Result linked = RunCli(m_dir, {"analyze", project, "--quiet", "--csv", "-"});
    EXPECT_EQ(linked.nExit, 0);
    EXPECT_NE(linked.strOut.find("shop.example"), std::string::npos);
    EXPECT_EQ(linked.strErr, "tessaray-cli: history off: " + damaged +
                                 ": it is a symbolic link, which the history never follows (the "
                                 "analysis goes on)\n");
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("elsewhere.db")));
}

TEST_F(AnalyzeCommand, BadInputIsRefusedBeforeAnythingIsFetched) {
    m_dir.Write("notes.tsrp", "just some notes\r\n");
    const Result notProject = RunCli(m_dir, {"analyze", m_dir.File("notes.tsrp")});
    EXPECT_EQ(notProject.nExit, 2);
    EXPECT_EQ(notProject.strOut, "");
    EXPECT_NE(notProject.strErr.rfind("tessaray-cli: ", 0), std::string::npos);
    EXPECT_EQ(std::count(notProject.strErr.begin(), notProject.strErr.end(), '\n'), 1);

    const Result missing = RunCli(m_dir, {"analyze", m_dir.File("missing.tsrp")});
    EXPECT_EQ(missing.nExit, 2);

    const std::string project = MakeProject({m_server.Url("/links.html")});
    const Result noTemplate = RunCli(m_dir, {"analyze", project, "--html", m_dir.File("r.html"),
                                             "--template", m_dir.File("none.html")});
    EXPECT_EQ(noTemplate.nExit, 2);
    EXPECT_EQ(noTemplate.strErr.find("loading"), std::string::npos) << noTemplate.strErr;
    m_dir.Write("plain.html", "<html><body>no blocks</body></html>");
    const Result badTemplate = RunCli(m_dir, {"analyze", project, "--html", m_dir.File("r.html"),
                                              "--template", m_dir.File("plain.html")});
    EXPECT_EQ(badTemplate.nExit, 2);
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("r.html")));

    EXPECT_EQ(RunCli(m_dir, {"analyze", project, "--lang", "fr"}).nExit, 2);
    EXPECT_EQ(RunCli(m_dir, {"analyze", project, "--user", "u"}).nExit, 2);
    EXPECT_EQ(RunCli(m_dir, {"analyze", project, "--webhook", "ftp://h.test/"}).nExit, 2);
    for (const std::vector<std::string>& window : {std::vector<std::string>{"--parallel", "0"},
                                                   {"--parallel", "65"},
                                                   {"--parallel", "x"},
                                                   {"--per-site", "0"},
                                                   {"--per-site", "9"}}) {
        std::vector<std::string> args = {"analyze", project};
        args.insert(args.end(), window.begin(), window.end());
        const Result bad = RunCli(m_dir, args);
        EXPECT_EQ(bad.nExit, 2) << window[0] << " " << window[1];
        EXPECT_NE(bad.strErr.find(window[0]), std::string::npos) << bad.strErr;
    }

    // A template that is a FIFO would block the read forever.
    ASSERT_EQ(::mkfifo(m_dir.File("fifo.html").c_str(), 0600), 0);
    const Result fifo = RunCli(m_dir, {"analyze", project, "--html", m_dir.File("r.html"),
                                       "--template", m_dir.File("fifo.html")});
    EXPECT_EQ(fifo.nExit, 2);
    EXPECT_NE(fifo.strErr.find("is a FIFO"), std::string::npos) << fifo.strErr;
}

TEST_F(AnalyzeCommand, ThePasswordStaysOutOfTracesLogsAndReports) {
    const std::string password = "s3cret-Pw";
    std::string project = MakeProject({m_server.Url("/locked.html"), m_server.Url("/none.html")});
    // An older project file may hold a URL with user info: it is written nowhere.
    m_dir.Write("shop.tsrp",
                Replaced(ReadAll(project), "http://127.0.0.1", "http://bob:in-Url-Pw@127.0.0.1"));
    // The trace switch, under a home folder of the test's own.
    const std::string traceFolder = m_dir.File("Dalvero/TRACE/TSRAY");
    std::filesystem::create_directories(traceFolder);
    m_dir.Write("Dalvero/TRACE/TSRAY/TSRAY.ini",
                "[APPLICATION]\r\nNAME=TSRAY\r\nCOPYRIGHT=(c) 2009 Dalvero Works\r\n"
                "[SETTINGS]\r\nTRACE=1\r\n");
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome != nullptr ? oldHome : "";
    ::setenv("HOME", m_dir.Path().c_str(), 1);
    ::setenv("TESSARAY_PASSWORD", password.c_str(), 1);
    const Result run =
        RunCli(m_dir, {"analyze", project, "--csv", m_dir.File("r.csv"), "--html",
                       m_dir.File("r.html"), "--json", m_dir.File("r.json"), "--auth",
                       m_server.Url(), "--user", "u", "--allow-insecure-auth", "--summary"});
    ::unsetenv("TESSARAY_PASSWORD");
    ::setenv("HOME", savedHome.c_str(), 1);

    ASSERT_EQ(run.nExit, 4) << run.strErr;
    EXPECT_NE(ReadAll(m_dir.File("r.csv")).find("\t200\t"), std::string::npos); // it logged in
    std::vector<std::string> texts = {run.strOut,
                                      run.strErr,
                                      ReadAll(m_dir.File("r.csv")),
                                      ReadAll(m_dir.File("r.html")),
                                      ReadAll(m_dir.File("r.json")),
                                      ReadAll(project + "-history"),
                                      ReadAll(project + "-history-wal")};
    EXPECT_NE(
        texts[2].find("\thttp://127.0.0.1:" + std::to_string(m_server.Port()) + "/none.html\t"),
        std::string::npos)
        << texts[2];
    for (const auto& entry : std::filesystem::recursive_directory_iterator(traceFolder)) {
        texts.push_back(ReadAll(entry.path().string()));
    }
    EXPECT_GT(texts.size(), 5u); // the trace was written
    for (const std::string& text : texts) {
        EXPECT_EQ(text.find(password), std::string::npos);
        EXPECT_EQ(text.find("dTpzM2NyZXQtUHc"), std::string::npos);
        EXPECT_EQ(text.find("Authorization"), std::string::npos);
        EXPECT_EQ(text.find("in-Url-Pw"), std::string::npos);
    }
}

TEST_F(AnalyzeCommand, CtrlCFinishesTheCurrentPageAndStillWritesTheReport) {
    const std::string project =
        MakeProject({m_server.Url("/links.html"), m_server.Url("/slow.html"),
                     m_server.Url("/none.html"), m_server.Url("/held.html")});
    const pid_t pid =
        SpawnCli(m_dir, {"analyze", project, "--csv", m_dir.File("report.csv"), "--summary"});
    ASSERT_GT(pid, 0);
    // Interrupt while the slow second page is being fetched.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ReadAll(m_dir.File("err.txt")).find("slow.html - loading...") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGINT);
    // The slow page is answered once the program has taken note of the interrupt.
    while (ReadAll(m_dir.File("err.txt")).find("stopping") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    m_bReleaseSlow = true;
    const Result result = Finish(m_dir, pid);
    m_bReleaseHeld = true;

    EXPECT_EQ(result.nExit, 130) << result.strErr;
    const std::string csv = Mask(ReadAll(m_dir.File("report.csv")));
    // Header, the two rows of the first page, the completed slow page and the third page, which
    // had arrived meanwhile; the fourth was still being fetched.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 5) << csv;
    EXPECT_NE(csv.find("slow.html\t\t200\t"), std::string::npos) << csv;
    EXPECT_NE(csv.find("none.html\t\t200\t"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("held.html"), std::string::npos) << csv;
    EXPECT_NE(result.strErr.find("\nanalyzing ready\n"), std::string::npos) << result.strErr;
    EXPECT_NE(result.strOut.find("\n3 partners, 3 listed links,"), std::string::npos)
        << result.strOut;
    EXPECT_NE(result.strOut.find(" 1 missing, 0 unreachable (stopped after 3 of 4 partners)\n"),
              std::string::npos)
        << result.strOut;
}

TEST_F(AnalyzeCommand, OnATerminalAProgressLineTakesThePlaceOfTheLog) {
    const std::string project =
        MakeProject({m_server.Url("/links.html"), m_server.Url("/none.html")});
    const std::string csv = m_dir.File("report.csv");
    int terminal = -1;
    const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::execl(TESSARAY_BIN_DIR "/tessaray-cli", "tessaray-cli", "analyze", project.c_str(),
                "--csv", csv.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Everything the program writes to the terminal, until it closes it (bounded).
    std::string screen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd wait{terminal, POLLIN, 0};
        if (::poll(&wait, 1, 100) <= 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t got = ::read(terminal, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        screen.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(terminal);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 4) << screen;

    // One line redrawn in place (the terminal shows a line end as CR LF); no output log.
    EXPECT_TRUE(std::regex_search(screen, std::regex("\r2 of 2 partners done, 0 in flight, "
                                                     "[0-9]+:[0-9]{2} elapsed\x1b\\[K\r\n$")))
        << screen;
    EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n'), 1) << screen;
    EXPECT_EQ(screen.find("loading"), std::string::npos) << screen;
    EXPECT_NE(ReadAll(csv).find("none.html"), std::string::npos);
}

TEST_F(AnalyzeCommand, SecondCtrlCCancelsTheFetchesAndStillWritesTheReport) {
    const std::string project = MakeProject(
        {m_server.Url("/links.html"), m_server.Url("/slow.html"), m_server.Url("/none.html")});
    const pid_t pid = SpawnCli(m_dir, {"analyze", project, "--csv", m_dir.File("report.csv")});
    ASSERT_GT(pid, 0);
    const auto waitFor = [this](const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (ReadAll(m_dir.File("err.txt")).find(text) == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    waitFor("slow.html - loading...");
    // The third page arrives while the second is still being fetched.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (m_nNoneServed == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(pid, SIGINT);
    waitFor("stopping");
    kill(pid, SIGINT);
    // The slow page is never answered while the program runs.
    const Result result = Finish(m_dir, pid);
    m_bReleaseSlow = true;

    EXPECT_EQ(result.nExit, 130) << result.strErr;
    EXPECT_NE(result.strErr.find("aborting: the fetches under way are cancelled"),
              std::string::npos)
        << result.strErr;
    const std::string csv = Mask(ReadAll(m_dir.File("report.csv")));
    // The rows of the first page and of the third, which had arrived; the slow page was never
    // evaluated.
    EXPECT_NE(csv.find("links.html\t\t200\t"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("slow.html"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\n3\thttp://127.0.0.1:PORT/none.html\t\t200\t"), std::string::npos) << csv;
}

// The demo of scripts/demo.sh, end to end: tessaray-demo-site serves the demo partner sites, the
// demo project is made from res/demo/ with tessaray-cli project new, and analyze gives every
// outcome the demo is meant to show.
// A file of res/demo/ with the demo site's ports filled in.
std::string DemoFile(const std::string& name, const std::string& port,
                     const std::string& silentPort) {
    const std::string text = ReadAll(TESSARAY_SOURCE_DIR "/res/demo/" + name);
    return Replaced(Replaced(text, "@PORT@", port), "@SILENT_PORT@", silentPort);
}

// The rows of a report text, split into cells.
std::vector<std::vector<std::string>> ParseReport(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (std::size_t tab = line.find('\t'); tab != std::string::npos;
             tab = line.find('\t', start)) {
            cells.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        rows.push_back(cells);
    }
    return rows;
}

class DemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_sitePid = Spawn(m_siteDir, {TESSARAY_BIN_DIR "/tessaray-demo-site", "--root",
                                      TESSARAY_SOURCE_DIR "/res/demo/sites", "--port-file",
                                      m_siteDir.File("port.txt")});
        ASSERT_GT(m_sitePid, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::string ports;
        while ((ports = ReadAll(m_siteDir.File("port.txt"))).empty() &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::istringstream in(ports);
        in >> m_strPort >> m_strSilentPort;
        ASSERT_FALSE(m_strSilentPort.empty())
            << "the demo site did not start: " << ReadAll(m_siteDir.File("err.txt"));
    }

    void TearDown() override {
        if (m_sitePid > 0) {
            kill(m_sitePid, SIGTERM);
            EXPECT_EQ(Finish(m_siteDir, m_sitePid).nExit, 0) << "the demo site did not stop";
        }
    }

    TempDir m_siteDir;
    TempDir m_work;
    pid_t m_sitePid = -1;
    std::string m_strPort;
    std::string m_strSilentPort;
};

TEST_F(DemoTest, TheDemoShowsEveryOutcome) {
    m_work.Write("partners.txt", DemoFile("partners.txt", m_strPort, m_strSilentPort));
    m_work.Write("google.csv", DemoFile("google-links.csv", m_strPort, m_strSilentPort));
    const Result made =
        RunCli(m_work, {"project", "new", m_work.File("demo.tsrp"), "--domain",
                        "http://shop.localhost:" + m_strPort, "--import-txt",
                        m_work.File("partners.txt"), "--google-csv", m_work.File("google.csv")});
    ASSERT_EQ(made.nExit, 0) << made.strErr;
    const Result analyzed = RunCli(m_work, {"analyze", m_work.File("demo.tsrp"), "--csv", "-",
                                            "--json", m_work.File("demo.json")});
    // Some partners are unreachable.
    ASSERT_EQ(analyzed.nExit, 5) << analyzed.strErr;

    const auto rows = ParseReport(analyzed.strOut);
    ASSERT_EQ(rows.size(), 18u);
    // Per partner host: S.Code, Listed, Follow(Meta), Follow(Link), Robots-Allow, Google of its
    // rows in table order.
    std::multimap<std::string, std::string> outcomes;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 18u);
        const std::string& url = rows[i][1];
        const std::string host = url.substr(7, url.find('.') - 7);
        outcomes.emplace(host, rows[i][3] + " " + rows[i][10] + " " + rows[i][11] + " " +
                                   rows[i][12] + " " + rows[i][13] + " " + rows[i][15]);
    }
    const std::multimap<std::string, std::string> expected{
        {"blog", "200 Yes NA Follow Allow Yes"},
        {"www", "200 Yes NA Nofollow Allow No"},
        {"deals", "200 Yes NA Nofollow Allow No"},
        {"news", "200 Yes Nofollow Follow Allow No"},
        {"forum", "200 Yes NA Follow Disallow No"},
        {"wiki", "200 Yes NA Follow Allow No"},
        {"wiki", "200 Yes NA Nofollow Allow No"},
        {"crafts", "200 No    No"},
        {"old", "404 No    No"},
        {"moved", "200 Yes NA Follow Allow No"},
        {"down", "0 No    No"},
        {"garden", "200 Yes NA Follow Allow No"},
        {"archive", "200 Yes NA Follow Allow No"},
        {"guestbook", "200 Yes NA Nofollow Allow No"},
        {"mirror", "200 Yes NA Follow Allow No"},
        {"slow", "200 No    No"},
        {"cafe", "200 Yes NA Follow Allow No"},
    };
    EXPECT_EQ(outcomes, expected);

    // Per partner host: its verdict and reason codes, from the JSON report.
    const std::string json = ReadAll(m_work.File("demo.json"));
    std::map<std::string, std::string> verdicts;
    const std::string partnerStart = "\n  {\"url\": \"http://";
    const std::regex code("\"code\": \"([a-z-]+)\"");
    for (std::size_t at = json.find(partnerStart); at != std::string::npos;) {
        const std::size_t next = json.find(partnerStart, at + 1);
        const std::string partner = json.substr(at, next - at);
        const std::string host =
            partner.substr(partnerStart.size(), partner.find('.') - partnerStart.size());
        const std::string verdictStart = "\n   \"verdict\": \"";
        const std::size_t line = partner.find(verdictStart);
        ASSERT_NE(line, std::string::npos) << partner;
        const std::size_t from = line + verdictStart.size();
        const std::string own = partner.substr(from, partner.find('\n', from) - from);
        std::string text = own.substr(0, own.find('"'));
        for (std::sregex_iterator it(own.begin(), own.end(), code), end; it != end; ++it) {
            text += " " + (*it)[1].str();
        }
        verdicts[host] = text;
        at = next;
    }
    const std::map<std::string, std::string> expectedVerdicts{
        {"blog", "counts"},
        {"www", "does-not-count rel-nofollow"},
        {"deals", "does-not-count rel-sponsored"},
        {"news", "does-not-count meta-nofollow"},
        {"forum", "does-not-count robots-txt-disallowed"},
        {"wiki", "counts"},
        {"crafts", "missing"},
        {"old", "unreachable http-status"},
        {"moved", "counts redirected"},
        {"down", "unreachable fetch-failed"},
        {"garden", "does-not-count robots-txt-disallowed robots-rule-differs"},
        {"archive", "does-not-count noindex"},
        {"guestbook", "does-not-count rel-ugc"},
        {"mirror", "counts canonical-elsewhere"},
        {"slow", "unreachable incomplete"},
        {"cafe", "counts"},
    };
    EXPECT_EQ(verdicts, expectedVerdicts);
    EXPECT_NE(analyzed.strErr.find("/links.html - loading... broken off after 158 bytes (server "
                                   "went silent);  analyzing ... ready\n"),
              std::string::npos)
        << analyzed.strErr;
}

TEST_F(DemoTest, SitesAreChosenByHostAndServeOnlyTheirOwnFiles) {
    httplib::Client client("127.0.0.1", std::stoi(m_strPort));
    const auto get = [&client](const std::string& host, const std::string& path) {
        return client.Get(path.c_str(), {{"Host", host + ".localhost:1"}});
    };

    // The port the site listens on is filled into its pages.
    const auto page = get("blog.partner-one", "/links.html");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("http://shop.localhost:" + m_strPort + "/"), std::string::npos);

    const auto moved = get("moved.partner-nine", "/links.html");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->status, 301);
    EXPECT_EQ(moved->get_header_value("Location"), "/new/links.html");
    const auto noindex = get("archive.partner-twelve", "/links.html");
    ASSERT_TRUE(noindex);
    EXPECT_EQ(noindex->get_header_value("X-Robots-Tag"), "noindex");

    // Unknown sites, host names with other characters and paths out of a site are not served.
    for (const auto& [host, path] : std::vector<std::pair<std::string, std::string>>{
             {"nowhere", "/links.html"},
             {"blog.partner-one/..", "/links.html"},
             {"blog.partner-one", "/../shop/index.html"},
             {"moved.partner-nine", "/links.html.redirect"},
             {"archive.partner-twelve", "/links.html.headers"},
             {"slow.partner-fifteen", "/links.html.silent"}}) {
        const auto refused = get(host, path);
        ASSERT_TRUE(refused) << host << path;
        EXPECT_EQ(refused->status, 404) << host << path;
    }
}

} // namespace
} // namespace tessaray
