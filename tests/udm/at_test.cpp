// `udm at` against the calculator itself: for every method, at random points,
// at the model's edges, beside nodes without a value and a turn away, its
// answer is the very text Undix writes into OUTPUT.USR for the same point.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <streambuf>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calculator_run.hpp"
#include "temp_folder.hpp"
#include "udm_program.hpp"
#include "udm_run.hpp"
#include "written_model.hpp"

namespace {

using namespace udm_testing;
using testing_support::TempFolder;

// A geographical model of 6 x 8 nodes from 52 N 4 E, 0.05 x 0.1 degrees,
// with nodes without a value along a coast.
WrittenModel CoastModel() {
    WrittenModel model;
    model.label = "Coast";
    model.rows = 6, model.columns = 8;
    model.separations = Surface(model.rows, model.columns, 42, 0.137);
    for (int index : {11, 12, 20, 29, 37}) model.separations[index] = kNoValue;
    return model;
}

std::string Decimal(double degrees) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15f", degrees);
    return text;
}

// Places in degrees (latitude, longitude): random ones over the model and
// somewhat beyond, its corners and edges, the nodes and grid lines beside
// the empty nodes, and points a turn away.
std::vector<std::pair<std::string, std::string>> Places(const WrittenModel& model) {
    std::vector<std::pair<std::string, std::string>> places;
    std::mt19937 random(20240607);
    std::uniform_real_distribution<double> lat(51.98, 52.27), lon(3.97, 4.73);
    for (int i = 0; i < 300; ++i) places.emplace_back(Decimal(lat(random)), Decimal(lon(random)));
    for (int r = 0; r < model.rows; ++r) {
        for (int c = 0; c < model.columns; ++c) {
            places.emplace_back(Decimal(model.Y(r)), Decimal(model.X(c)));
            places.emplace_back(Decimal(model.Y(r) + 0.025), Decimal(model.X(c)));
            places.emplace_back(Decimal(model.Y(r)), Decimal(model.X(c) + 0.05));
        }
    }
    places.emplace_back(Decimal(52.1), Decimal(4.3 + 360));
    places.emplace_back(Decimal(52.1), Decimal(4.3 - 720));
    places.emplace_back(Decimal(52.25), Decimal(4.7));
    places.emplace_back(Decimal(52.25001), Decimal(4.70001));
    return places;
}

// Undix's OUTPUT.USR lines for the places, given as radians as udm turns them.
std::vector<std::string> UndixLines(
    const TempFolder& folder, const std::string& number,
    const std::vector<std::pair<std::string, std::string>>& places) {
    folder.Write("Undix.INI", "[File]=M.UDM\n[Interpolation]=" + number + "\n");
    std::string input;
    const double radians = std::numbers::pi / 180;
    for (const auto& [lat, lon] : places) {
        input +=
            testing_support::CalculatorLine(std::stod(lat) * radians, std::stod(lon) * radians);
    }
    std::vector<std::string> lines;
    for (double value : testing_support::CalculatorAt(folder, UNDIX_PROGRAM, input)) {
        char text[64];
        std::snprintf(text, sizeof text, "%.3f", value);
        lines.push_back(value == kNoValue ? "no value" : text);
    }
    return lines;
}

TEST(UdmAt, AnswersAsUndixForEveryMethod) {
    TempFolder folder;
    const WrittenModel model = CoastModel();
    ASSERT_EQ(model.Write(folder.File("M.UDM")), CARDELLE_OK);
    const auto places = Places(model);
    const std::pair<const char*, const char*> methods[] = {
        {"bilinear", "1"}, {"bicubic", "2"}, {"reciprocal", "3"}, {"biquadratic", "4"}};
    for (auto [method, number] : methods) {
        SCOPED_TRACE(method);
        std::vector<std::string> arguments = {"at", "M.UDM", "--method", method};
        for (const auto& [lat, lon] : places) {
            arguments.push_back(lat);
            arguments.push_back(lon);
        }
        auto run = RunUdm(folder.Path().string(), arguments);
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        std::vector<std::string> ours;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) ours.push_back(line);
        std::vector<std::string> undix = UndixLines(folder, number, places);
        ASSERT_EQ(ours.size(), places.size());
        ASSERT_EQ(undix.size(), places.size());
        int values = 0, none = 0;
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(ours[i], undix[i]) << places[i].first << " " << places[i].second;
            (ours[i] == "no value" ? none : values) += 1;
        }
        EXPECT_GT(values, 100);  // the comparison covers both kinds of answer
        EXPECT_GT(none, 10);
    }
}

TEST(UdmAt, TakesDegreesMinutesAndSecondsAndStandardInput) {
    TempFolder folder;
    const WrittenModel model = CoastModel();
    ASSERT_EQ(model.Write(folder.File("M.UDM")), CARDELLE_OK);
    auto decimal = RunUdm(folder.Path().string(), {"at", "M.UDM", "52.0625", "4.175"});
    ASSERT_EQ(decimal.exitStatus, 0) << decimal.err;
    // 52.0625 N = 52d03'45"; 4.175 E = 4d10'30".
    for (std::vector<std::string> point : {std::vector<std::string>{"52d03'45\"N", "4d10'30\"E"},
                                           {"52d3'45\"", "4d10.5'"},
                                           {"52\xC2\xB0"
                                            "03\xE2\x80\xB2"
                                            "45\xE2\x80\xB3N",
                                            "4.175E"}}) {
        auto run = RunUdm(folder.Path().string(), {"at", "M.UDM", point[0], point[1]});
        EXPECT_EQ(run.out, decimal.out) << point[0] << " " << point[1] << run.err;
    }
    std::istringstream in("52.0625 4.175\n\n52d03'45\"N 4d10'30\"E\n");
    std::ostringstream out, err;
    std::vector<std::string> arguments = {"at", folder.File("M.UDM")};
    EXPECT_EQ(udm::RunUdm(arguments, in, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), decimal.out + decimal.out);
}

TEST(UdmAt, JsonGivesEachPointAndNullWhereUndixHasNoValue) {
    TempFolder folder;
    ASSERT_EQ(CoastModel().Write(folder.File("M.UDM")), CARDELLE_OK);
    auto run = RunUdm(folder.Path().string(), {"at", "M.UDM", "52.0125", "4.075", "50", "4",
                                               "--json", "--method", "bicubic"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    auto text =
        RunUdm(folder.Path().string(), {"at", "M.UDM", "52.0125", "4.075", "--method", "bicubic"});
    nlohmann::ordered_json json = ParsedJson(run.out);
    EXPECT_EQ(json["file"], "M.UDM");
    EXPECT_EQ(json["method"], "bicubic");
    ASSERT_EQ(json["points"].size(), 2u);
    EXPECT_EQ(json["points"][0]["latitude"], 52.0125);
    EXPECT_EQ(json["points"][0]["longitude"], 4.075);
    EXPECT_EQ(json["points"][0]["separation"].dump() + "\n", text.out);
    EXPECT_TRUE(json["points"][1]["separation"].is_null());
}

TEST(UdmAt, RefusesWhatIsNoPoint) {
    TempFolder folder;
    ASSERT_EQ(CoastModel().Write(folder.File("M.UDM")), CARDELLE_OK);
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"at", "M.UDM", "52.1"}, "at takes two coordinates a point"},
        {{"at", "M.UDM", "52.1", "4.2", "--method", "nearest"}, "--method takes bilinear"},
        {{"at", "M.UDM", "4.2E", "52.1N"}, "4.2E is not a latitude: a latitude takes N or S"},
        {{"at", "M.UDM", "-52.1S", "4.2"}, "either a sign or a hemisphere letter"},
        {{"at", "M.UDM", "52d61'", "4.2"}, "below 60"},
        {{"at", "M.UDM", "95", "4.2"}, "within 90 degrees"},
        {{"at", "M.UDM", "52.1", "four"}, "four is not a longitude"},
    };
    for (const auto& [arguments, message] : cases) {
        auto run = RunUdm(folder.Path().string(), arguments);
        EXPECT_EQ(run.exitStatus, 2) << message;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    auto refused = RunUdm(folder.Path().string(), {"at", "NONE.UDM", "52", "4"});
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_NE(refused.err.find("Undix refuses it"), std::string::npos);
}

// Standard input that gives `lines` copies of `line`, one at a time, and
// asks `reached` after handing out the one numbered `checkAt` (from 1).
class GeneratedLines : public std::streambuf {
  public:
    GeneratedLines(std::string line, long lines, long checkAt, std::function<void()> reached)
        : line_(std::move(line)), lines_(lines), checkAt_(checkAt), reached_(std::move(reached)) {}

  protected:
    int_type underflow() override {
        if (given_ == checkAt_) reached_();
        if (given_ == lines_) return traits_type::eof();
        ++given_;
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(line_[0]);
    }

  private:
    std::string line_;
    long lines_, checkAt_, given_ = 0;
    std::function<void()> reached_;
};

// Points from standard input are answered as they come, as Undix answers
// INPUT.USR: every point read so far has its answer out before the next line
// is read, whatever the length of the input.
TEST(UdmAt, StandardInputIsAnsweredAsItComes) {
    TempFolder folder;
    ASSERT_EQ(CoastModel().Write(folder.File("M.UDM")), CARDELLE_OK);
    auto one = RunUdm(folder.Path().string(), {"at", "M.UDM", "52.0625", "4.175"});
    ASSERT_EQ(one.exitStatus, 0) << one.err;
    constexpr long kLines = 20000, kCheckAt = 10000;
    std::ostringstream out, err;
    std::string answeredAtCheck;
    GeneratedLines lines("52.0625 4.175\n", kLines, kCheckAt, [&] { answeredAtCheck = out.str(); });
    std::istream in(&lines);
    std::vector<std::string> arguments = {"at", folder.File("M.UDM")};
    EXPECT_EQ(udm::RunUdm(arguments, in, out, err), 0) << err.str();
    std::string expected;
    for (long i = 0; i < kCheckAt - 1; ++i) expected += one.out;
    // The line being read when the input was asked for more is not yet answered.
    EXPECT_GE(answeredAtCheck.size(), expected.size());
    EXPECT_EQ(answeredAtCheck.substr(0, expected.size()), expected);
    EXPECT_EQ(out.str().size(), one.out.size() * kLines);
}

// A line that is no point ends the run there, its number told, the points
// before it answered; a line longer than any of two coordinates (a stream of
// NUL bytes) is refused before it is kept whole.
TEST(UdmAt, AStreamEndsAtItsFirstLineThatIsNoPoint) {
    TempFolder folder;
    ASSERT_EQ(CoastModel().Write(folder.File("M.UDM")), CARDELLE_OK);
    auto one = RunUdm(folder.Path().string(), {"at", "M.UDM", "52.0625", "4.175"});
    ASSERT_EQ(one.exitStatus, 0) << one.err;
    const struct {
        std::string input;
        std::string answered;
        std::string message;
    } cases[] = {
        {"52.0625 4.175\n\n52.0625 4.175 9\n52.0625 4.175\n", one.out,
         "udm: standard input: line 3 holds 3 words, not two coordinates\n"},
        {"52.0625 4.175\nnorth 4.175\n", one.out,
         "udm: north is not a latitude"},
        {"52.0625 4.175\n" + std::string(1 << 20, '\0'), one.out,
         "udm: standard input: line 2 is longer than 4096 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::istringstream in(c.input);
        std::ostringstream out, err;
        std::vector<std::string> arguments = {"at", folder.File("M.UDM")};
        EXPECT_EQ(udm::RunUdm(arguments, in, out, err), 2);
        EXPECT_EQ(out.str(), c.answered);
        EXPECT_EQ(err.str().rfind(c.message, 0), 0u) << err.str();
    }
}

}  // namespace
