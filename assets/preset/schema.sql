-- Tables of the preset database: game data that ships with the application and is never written
-- by the client.

-- Player templates: the server names a template by its number; name and description come from here.
CREATE TABLE cardtemplate (CARD_ID INTEGER PRIMARY KEY, name TEXT NOT NULL, comment TEXT NOT NULL);

-- Match commentary: one template per row, chosen by event kind.
CREATE TABLE event (id INTEGER PRIMARY KEY, event TEXT NOT NULL, type INTEGER NOT NULL);

-- Road campaign: per stage one row with step 0 naming the stage, then one row per step.
-- difficulty in half stars; vipRewardType 1 gold, else experience; rewardType 1 gold, 2 experience,
-- else coupons; tactic 2-4, else long ball; formation 0-7; flag the opponent's flag image.
CREATE TABLE road_team (stage INTEGER NOT NULL, step INTEGER NOT NULL, name TEXT NOT NULL,
  difficulty INTEGER NOT NULL, vipRewardType INTEGER NOT NULL, rewardType INTEGER NOT NULL,
  tactic INTEGER NOT NULL, formation INTEGER NOT NULL, flag INTEGER NOT NULL, PRIMARY KEY (stage, step));

-- The secretary's tips on the home screen; only type 0 is shown.
CREATE TABLE tips (id INTEGER PRIMARY KEY, content TEXT NOT NULL, type INTEGER NOT NULL);

-- The preset's own settings; "version" tells the client whether its copy is current.
CREATE TABLE config (key TEXT PRIMARY KEY, value TEXT);
