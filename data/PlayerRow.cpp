/*
 * Moves a player's fifteen values between a table row and PlayerValues, starting at a position the
 * caller chooses, so a table can have columns of its own around them. The column list, the reader
 * and the writer go through the values in the same order, the last two with a running index. A
 * value added or moved in one of them has to change in all three, or the values after it end up in
 * the wrong fields.
 */
#include "data/PlayerRow.h"

#include "app/Numbers.h"

namespace playerrow {

const db::Columns& columns() {
    static const db::Columns kColumns{"playerID",    "playerRealID", "playerName",     "playerLevel",
                                      "offense",     "defense",      "offenseQuality", "defenseQuality",
                                      "playerClass", "position",     "experience",     "avtaorID",
                                      "sportLife",   "playerType",   "playerComment"};
    return kColumns;
}

void read(const db::Statement& st, int first, PlayerValues& v) {
    // With `first` 2, playerID comes from column 2 and playerComment from column 16.
    int c = first;
    v.playerID = st.columnText(c++);
    v.playerRealID = st.columnInt(c++);
    v.playerName = st.columnText(c++);
    v.playerLevel = st.columnInt(c++);
    v.offense = st.columnInt(c++);
    v.defense = st.columnInt(c++);
    v.offenseQuality = st.columnInt(c++);
    v.defenseQuality = st.columnInt(c++);
    v.playerClass = st.columnInt(c++);
    v.position = st.columnInt(c++);
    v.experience = st.columnInt(c++);
    v.avtaorID = st.columnInt(c++);
    v.sportLife = numbers::toFloat(st.columnDouble(c++));
    v.playerType = st.columnInt(c++);
    v.playerComment = st.columnText(c++);
}

void bind(db::Statement& st, int first, const PlayerValues& v) {
    int p = first;
    st.bind(p++, v.playerID);
    st.bind(p++, v.playerRealID);
    st.bind(p++, v.playerName);
    st.bind(p++, v.playerLevel);
    st.bind(p++, v.offense);
    st.bind(p++, v.defense);
    st.bind(p++, v.offenseQuality);
    st.bind(p++, v.defenseQuality);
    st.bind(p++, v.playerClass);
    st.bind(p++, v.position);
    st.bind(p++, v.experience);
    st.bind(p++, v.avtaorID);
    st.bind(p++, static_cast<double>(v.sportLife));
    st.bind(p++, v.playerType);
    // The break tags are converted only on writing; `read` hands the comment over as it is stored.
    st.bind(p++, replaceComment(v.playerComment));
}

std::string replaceComment(std::string text) {
    static const std::string kBreak = "<br/>";
    size_t at = 0;
    while ((at = text.find(kBreak, at)) != std::string::npos) {
        text.replace(at, kBreak.size(), "\n");
        // Steps over the line feed just inserted: a tag found at 4 shrinks from five characters to
        // one, and the search goes on at 5.
        at += 1;
    }
    return text;
}

}  // namespace playerrow
