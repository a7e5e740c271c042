INSERT INTO config (key, value) VALUES ('version', '1');
