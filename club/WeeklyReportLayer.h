#pragma once
// The weekly report: the newspaper of the week's five best clubs of ranked play ("PVP周报", status
// "report" "t" 2) or of the league ("PVE周报"), zooming in over the hub. Each row shows the rank, the
// club name, wins, games and the win rate; an absent row or one that is not four comma-separated
// fields shows "从缺". After the zoom a finger and "点击继续" appear, and 2 s later a tap anywhere
// closes the report.
#include <json/json.h>

#include <string>
#include <vector>

#include "platform/ui/Layout.h"

class WeeklyReportLayer : public ui::Layout {
public:
    ENGINE_CREATE_FUNC(WeeklyReportLayer)
    // Fails (no report) when the newspaper picture cannot be loaded.
    bool init() override;
    // Runs when the zoom has ended: the finger, the caption, and the close armed 2 s later.
    void showClickIcon();
    void setAction(float dt);
    void hide(engine::Node* sender);

    // The texts of one row: rank, name, wins, games and rate; only rank and "从缺" when the row is
    // missing or malformed. A row with 0 games shows "--" as its rate.
    static std::vector<std::string> rowTexts(int rank, const Json::Value& content);

    const char* getTypeName() const override { return "WeeklyReportLayer"; }

    static constexpr int kCatcherTag = 100014;
    static constexpr int kFingerTag = 100015;

protected:
    WeeklyReportLayer() = default;

private:
    engine::Node* newspaper_ = nullptr;
    bool armed_ = false;
};

// The fields of `text` between any of the delimiter characters, empty fields dropped.
std::vector<std::string> splitByDelimiter(const std::string& text, const std::string& delimiters);
