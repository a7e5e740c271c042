/*
 * Puts process-wide globals, singletons and caches back to their starting values one after
 * another, ending with the database manager pointed at the given directory. New state that
 * outlives a session needs a line here, or it carries over from one run into the next.
 */
#include "app/SharedState.h"

#include "Classes/Util/PageKit/PageFactory.h"
#include "app/Global.h"
#include "app/Random.h"
#include "app/Settings.h"
#include "data/CardDao.h"
#include "data/CrewName.h"
#include "data/KompexSQLiteManage.h"
#include "net/SocketManager.h"
#include "platform/android/ActivityBridge.h"
#include "platform/engine/Clock.h"

void resetSharedState(const std::string& databaseDir) {
    RET.clear();
    status = Json::Value();
    clubInfo = Json::Value();
    sponsorInfo = Json::Value();
    gameScale = 1.0f;
    pointZ = engine::Point(0, 0);
    pointC = engine::Point(0, 0);
    uniqueCode.clear();
    deviceDpi.clear();
    deviceSystemVersion.clear();
    deviceName.clear();
    serverStatus = false;
    versionCheck = 0;
    timestampFix = 0;
    nowLayer = 100;
    nowBg = 1001;
    crewName.clear();
    CardDao::waitList.clear();
    CardDao::getList.clear();
    Random::setSource(nullptr);
    // Drops the values loaded from the settings file too, so a caller that needs them loads the
    // file afterwards.
    Settings::reset();
    engine::Clock::resetToWallClock();
    android::RecordingActivity::instance().reset();
    hub::PageFactory::resetToRegistrations();
    SocketManager::getInstance()->resetForTests();
    // Sets `writablePath` as well.
    KompexSQLiteManage::resetForTests(databaseDir);
}
