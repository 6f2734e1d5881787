#include "core/project/project.h"
#include "core/project/url_rules.h"

#include "program_runner.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace tessaray {
namespace {

using test::ReadAll;
using test::TempDir;

using Result = test::ProgramResult;
using test::RunCli;

TEST(ProjectCommand, NewWritesTheExactLayoutAndShowPrintsIt) {
    TempDir dir;
    dir.Write("partners.txt",
              "# my partners\r\nBlog.Example/links/\r\nnot a url\r\nhttp://PARTNER.example/Swap\r\n"
              "http://bob:secret@c.example/\r\n");
    dir.Write("google.csv",
              "Domain,Linked page\r\nx,HTTP://Blog.Example/Links\r\ny,\"q.example\"\r\n");
    const Result made = RunCli(dir, {"project", "new", "shop.tsrp", "--domain",
                                     "https://www.Shop.example/index.html", "--partner",
                                     "Partner.Example/Swap - Since 2008", "--import-txt",
                                     "partners.txt", "--google-csv", "google.csv"});
    ASSERT_EQ(made.nExit, 0) << made.strErr;
    EXPECT_EQ(made.strErr, "");
    EXPECT_EQ(made.strOut, "partners.txt: URLs taken: 1; skipped as duplicates: 1; skipped for a "
                           "user name or password in the address (analyze takes a log-in with "
                           "--auth): 1\n"
                           "google.csv: external links taken: 1\n");
    EXPECT_EQ(ReadAll(dir.File("shop.tsrp")),
              "[APPLICATION]\r\nNAME=Tessaray\r\nVERSION=010000\r\nINTERNET=" +
                  std::string(CProject::kInternet) + "\r\nCOPYRIGHT=" + CProject::kCopyright +
                  "\r\n[SETTINGS]\r\nOPTION05=0\r\n"
                  "[YOURDOMAIN]\r\nURL=https://www.shop.example\r\n"
                  "[PARTNERLINKS]\r\n"
                  "URL0000=http://Partner.Example/Swap - Since 2008\r\n"
                  "URL0001=http://Blog.Example/links/\r\n"
                  "[EXTLINKS]\r\nURL0000=http://blog.example/links\r\n");

    const Result shown = RunCli(dir, {"project", "show", "shop.tsrp"});
    ASSERT_EQ(shown.nExit, 0) << shown.strErr;
    EXPECT_EQ(shown.strOut, "Title: shop\n"
                            "Domain: https://www.shop.example\n"
                            "Partners: 2\n"
                            "    1  http://Partner.Example/Swap - Since 2008\n"
                            "       URL: http://Partner.Example/Swap\n"
                            "       Comment: Since 2008\n"
                            "    2  http://Blog.Example/links/\n"
                            "       URL: http://Blog.Example/links/\n"
                            "External links: 1\n"
                            "       http://blog.example/links\n");
}

TEST(ProjectCommand, NewAndSetStoreTheRenderMode) {
    TempDir dir;
    ASSERT_EQ(RunCli(dir, {"project", "new", "p.tsrp", "--domain", "shop.example", "--partner",
                           "a.example", "--render", "off"})
                  .nExit,
              0);
    EXPECT_NE(RunCli(dir, {"project", "show", "p.tsrp"}).strOut.find("Render: off\n"),
              std::string::npos);
    EXPECT_EQ(RunCli(dir, {"project", "set", "p.tsrp", "--render", "sometimes"}).nExit, 2);
    ASSERT_EQ(RunCli(dir, {"project", "set", "p.tsrp", "--render", "always"}).nExit, 0);
    CProject project;
    ASSERT_TRUE(project.Load(dir.File("p.tsrp")));
    EXPECT_EQ(project.GetRenderMode(), ERenderMode::Always);
    ASSERT_EQ(RunCli(dir, {"project", "set", "p.tsrp", "--render", "auto"}).nExit, 0);
    EXPECT_EQ(ReadAll(dir.File("p.tsrp")).find("[OPTIONS]"), std::string::npos);
}

TEST(ProjectCommand, CsvImportsTakeTheirOwnColumnAndSeparator) {
    TempDir dir;
    dir.Write("a.csv", "name;url\none;a.example\n");
    dir.Write("b.csv", "b.example\tx\n");
    const Result made =
        RunCli(dir, {"project", "new", "p.tsrp", "--domain", "shop.example", "--import-csv",
                     "a.csv", "--column", "2", "--separator", "semicolon", "--import-csv", "b.csv",
                     "--column", "1", "--separator", "tab"});
    ASSERT_EQ(made.nExit, 0) << made.strErr;
    CProject project;
    ASSERT_TRUE(project.Load(dir.File("p.tsrp")));
    CLineList partners;
    project.CopyPartnersTo(partners);
    EXPECT_EQ(partners.Entries(),
              (std::vector<std::string>{"http://a.example", "http://b.example"}));
}

TEST(ProjectCommand, BadInputIsOneLineOnStderrAndWritesNothing) {
    TempDir dir;
    dir.Write("comments.txt", "# only comments\n");
    dir.Write("other.ini", "[Other]\r\nkey=value\r\n");
    const std::vector<std::vector<std::string>> cases = {
        {"project", "new", "p.tsrp", "--domain", "x", "--partner", "a.example"},
        {"project", "new", "p.tsrp", "--domain", "shop.example"},
        {"project", "new", "p.tsrp", "--domain", "shop.example", "--import-txt", "comments.txt"},
        {"project", "new", "p.tsrp", "--domain", "shop.example", "--partner", "#bad"},
        {"project", "new", "p.tsrp", "--domain", "shop.example", "--partner", "a.example",
         "--import-txt", "missing.txt"},
        {"project", "new", "p.tsrp", "--domain", "shop.example", "--partner", "a.example",
         "--google-csv", "missing.csv"},
        {"project", "new", "missing/p.tsrp", "--domain", "shop.example", "--partner", "a.example"},
        {"project", "new", "p.tsrp", "--domain", "shop.example", "--partner", "a.example",
         "--column", "2"},
        {"project", "new", "p.tsrp", "--domain", "shop.example", "--partner",
         "a.example - " + std::string(201, 'c')},
        {"project", "new", "p.tsrp", "--domain", "shop.example", "--partner",
         "http://bob:secret@a.example/"},
        {"project", "new", "p.tsrp", "--domain", "http://bob:secret@shop.example", "--partner",
         "a.example"},
        {"project", "new", "p.tsrp", "--domain", "shop.example", "--partner",
         "a.example/" + std::string(kMaxPartnerEntryLength, 'x')},
        {"project", "new", "p.tsrp", "--domain",
         std::string(kMaxPartnerEntryLength, 'x') + ".example", "--partner", "a.example"},
        {"project", "show", "other.ini"},
        {"project", "show", "missing.tsrp"},
    };
    for (const auto& args : cases) {
        const Result result = RunCli(dir, args);
        EXPECT_EQ(result.nExit, 2) << args[3];
        EXPECT_EQ(std::count(result.strErr.begin(), result.strErr.end(), '\n'), 1) << result.strErr;
        EXPECT_EQ(result.strErr.find("secret"), std::string::npos) << result.strErr;
        EXPECT_FALSE(std::filesystem::exists(dir.File("p.tsrp"))) << args[3];
        EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
    }
}

TEST(ProjectCommand, AgreeChangesOnlyTheFieldsGivenAndImportsCsv) {
    TempDir dir;
    ASSERT_EQ(RunCli(dir, {"project", "new", "p.tsrp", "--domain", "shop.example", "--partner",
                           "a.example/links - swap", "--partner", "b.example", "--my-page",
                           "shop.example/partners"})
                  .nExit,
              0);
    const Result set = RunCli(dir, {"project", "agree", "p.tsrp", "HTTP://A.example/links",
                                    "--anchor", "*garden*", "--follow", "required"});
    ASSERT_EQ(set.nExit, 0) << set.strErr;
    const Result changed = RunCli(dir, {"project", "agree", "p.tsrp", "a.example/links", "--until",
                                        "2027-01-31", "--my-page", "shop.example/blogroll"});
    ASSERT_EQ(changed.nExit, 0) << changed.strErr;
    EXPECT_EQ(changed.strOut, "Agreement with http://a.example/links - swap\n"
                              "       Anchor: *garden*\n"
                              "       Follow: required\n"
                              "       Until: 2027-01-31\n"
                              "My link pages: 2\n"
                              "       http://shop.example/partners\n"
                              "       http://shop.example/blogroll\n");

    dir.Write("agreed.csv", "partner;note\r\nb.example;\"two\r\nlines\"\r\nc.example;x\r\n");
    const Result imported =
        RunCli(dir, {"project", "agree", "p.tsrp", "--import", "agreed.csv", "--no-my-pages"});
    EXPECT_EQ(imported.nExit, 1); // a line was left out
    EXPECT_EQ(imported.strOut, "agreed.csv: line 2: http://b.example imported\n");
    EXPECT_EQ(imported.strErr, "tessaray-cli: agreed.csv: line 4: unknown partner c.example\n");
    CProject project;
    ASSERT_TRUE(project.Load(dir.File("p.tsrp")));
    EXPECT_TRUE(project.GetMyLinkPages().empty());
    ASSERT_NE(project.FindAgreement("http://b.example"), nullptr);
    EXPECT_EQ(project.FindAgreement("http://b.example")->strNote, "two\r\nlines");

    ASSERT_EQ(RunCli(dir, {"project", "agree", "p.tsrp", "b.example", "--clear"}).nExit, 0);
    ASSERT_TRUE(project.Load(dir.File("p.tsrp")));
    EXPECT_EQ(project.FindAgreement("http://b.example"), nullptr);
    EXPECT_NE(project.FindAgreement("http://a.example/links - swap"), nullptr);
}

TEST(ProjectCommand, AgreeRefusesBadInputAndChangesNothing) {
    TempDir dir;
    ASSERT_EQ(RunCli(dir, {"project", "new", "p.tsrp", "--domain", "shop.example", "--partner",
                           "a.example"})
                  .nExit,
              0);
    const std::string before = ReadAll(dir.File("p.tsrp"));
    dir.Write("bad.csv", "partner,colour\na.example,red\n");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"c.example", "--note", "x"}, "the project has no partner c.example"},
        {{"a.example", "--until", "2027-02-30"}, "\"2027-02-30\""},
        {{"a.example", "--until", "31.01.2027"}, "\"31.01.2027\""},
        {{"a.example", "--follow", "yes"}, "\"yes\""},
        {{"a.example", "--target", "not a url"}, "\"not a url\""},
        {{"--anchor", "x"}, "need the PARTNER_URL"},
        {{"a.example", "--import", "bad.csv"}, "--import takes no PARTNER_URL"},
        {{"--import", "bad.csv"}, "unknown column \"colour\""},
        {{"--import", "missing.csv"}, "cannot read missing.csv"},
        {{"--my-page", "bad url"}, "invalid link page URL"},
    };
    for (const auto& [args, message] : cases) {
        std::vector<std::string> command = {"project", "agree", "p.tsrp"};
        command.insert(command.end(), args.begin(), args.end());
        const Result result = RunCli(dir, command);
        EXPECT_EQ(result.nExit, 2) << message;
        EXPECT_NE(result.strErr.find(message), std::string::npos) << result.strErr;
        EXPECT_EQ(ReadAll(dir.File("p.tsrp")), before) << message;
    }
}

TEST(ProjectCommand, NewKeepsAnExistingFileUnlessForced) {
    TempDir dir;
    const std::vector<std::string> make = {"project",      "new",       "p.tsrp",   "--domain",
                                           "shop.example", "--partner", "a.example"};
    auto forced = make;
    forced.emplace_back("--force");
    dir.Write("p.tsrp", "my notes, not a project\n");
    const Result refused = RunCli(dir, make);
    EXPECT_EQ(refused.nExit, 2);
    EXPECT_NE(refused.strErr.find("exists; --force replaces it"), std::string::npos)
        << refused.strErr;
    EXPECT_EQ(ReadAll(dir.File("p.tsrp")), "my notes, not a project\n");

    // Forced, the old file is kept as the backup, and every later one beside it: a second
    // --force used to drop the version the first one replaced.
    const Result first = RunCli(dir, forced);
    ASSERT_EQ(first.nExit, 0) << first.strErr;
    EXPECT_EQ(first.strOut,
              "The earlier " + dir.File("p.tsrp") + " is kept as " + dir.File("p.bak") + "\n");
    const std::string firstVersion = ReadAll(dir.File("p.tsrp"));
    EXPECT_NE(firstVersion.find("URL0000=http://a.example"), std::string::npos);
    EXPECT_EQ(ReadAll(dir.File("p.bak")), "my notes, not a project\n");
    forced[6] = "b.example";
    for (const char* backup : {"p.bak.1", "p.bak.2"}) {
        const Result again = RunCli(dir, forced);
        ASSERT_EQ(again.nExit, 0) << again.strErr;
        EXPECT_NE(again.strOut.find(dir.File(backup)), std::string::npos) << again.strOut;
    }
    EXPECT_EQ(ReadAll(dir.File("p.bak")), "my notes, not a project\n");
    EXPECT_EQ(ReadAll(dir.File("p.bak.1")), firstVersion);
    EXPECT_NE(ReadAll(dir.File("p.bak.2")).find("URL0000=http://b.example"), std::string::npos);

    // Not even forced over something that is no file.
    ::mkfifo(dir.File("fifo.tsrp").c_str(), 0600);
    forced[2] = "fifo.tsrp";
    const Result fifo = RunCli(dir, forced);
    EXPECT_EQ(fifo.nExit, 2);
    EXPECT_NE(fifo.strErr.find("is a FIFO"), std::string::npos) << fifo.strErr;
}

} // namespace
} // namespace tessaray
