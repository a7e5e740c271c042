#!/usr/bin/env python3
"""Works out tests/match/golden_match.txt from the rules, independently of the C++ code.

The hand-written "g001" reply of MatchupGolden_test.cpp becomes a playback script (the script
builder: 48-bit generator seeded with the reply's arrival second), which the match scene plays
(seeded once with the microseconds of its set-up): rates, then per tick the flag draws, the event
checks, goals, the side and kind told, the template statistics and names. Run it with python3; it
prints the golden text.
"""

MASK = (1 << 48) - 1


class Rand48:
    def __init__(self):
        self.state = 0x1234ABCD330E

    def srand48(self, seed):
        self.state = (((seed & 0xFFFFFFFF) << 16) | 0x330E) & MASK

    def lrand48(self):
        self.state = (0x5DEECE66D * self.state + 0xB) & MASK
        return self.state >> 17


R = Rand48()

# ---- the reply and the club ----
HOME_CLUB = "晨星"
STARTERS = ["李明", "王强", "张伟", "刘洋", "陈杰", "杨帆", "赵磊", "黄涛", "周鹏", "吴昊", "孙刚"]
F, M = 2, 6  # formation 0, "4-4-2"
gn1 = ["韩锋", "乔越"]
gn2 = ["马中", "钱中", "孔中", "曹中"]
gn3 = ["石卫", "田卫", "范卫", "苏卫"]
gn4 = "欧门"
gtn = "铁港联"
hs, gs = 2, 1
gps = [1, 4]
glog = [50 + (i * 37) % 41 - 20 for i in range(91)]
golog = "0,12;1,43;0,77"
REPLY_SECOND = 1800000000
SCENE_MICROS = 731904

# ---- script builder ----
playerOffencer, playerDefencer = [], []
for i, name in enumerate(STARTERS[:10]):
    if i < F:
        playerOffencer.append(name)
    elif i < M:
        playerOffencer.append(name)
        playerDefencer.append(name)
    else:
        playerDefencer.append(name)
playerGk = STARTERS[10]
enemeyOffencer = gn1 + gn2
enemeyDefencer = gn2 + gn3
enemeyTeam = gn1 + gn2 + gn3
enemeyGk = gn4

R.srand48(REPLY_SECOND)
fit = R.lrand48() % 3 + 1
extra = R.lrand48() % 3 + 1
process = []
for i, v in enumerate(glog):
    process.append({"b": v, "goal": []})
    if i == 44 or i == 89:
        running = v
        for _ in range(fit if i == 44 else extra):
            running += R.lrand48() % 20 - 10
            process.append({"b": running, "goal": []})

goalList = []
j = 0
for k, piece in enumerate([p for p in golog.split(";") if p]):
    side, minute = piece.split(",")[0], int(piece.split(",")[1])
    if side == "0":
        s = gps[j]
        goal = {"isPlayer": True, "card": STARTERS[s - 1]}
        j += 1
    else:
        r = R.lrand48() % 10000
        if r <= 7000:
            idx = R.lrand48() % len(enemeyOffencer)
            goal = {"isPlayer": False, "card": enemeyOffencer[idx]}
        else:
            idx = R.lrand48() % len(enemeyDefencer)
            goal = {"isPlayer": False, "card": enemeyDefencer[idx]}
    goal["time"] = minute
    if 41 <= minute <= 45:
        if R.lrand48() % 10000 <= 499:
            goal["time"] = 45
            p = 45 + R.lrand48() % fit
        else:
            p = minute
    elif 86 <= minute <= 90:
        if R.lrand48() % 10000 <= 499:
            goal["time"] = 90
            p = 90 + fit + R.lrand48() % extra
        else:
            p = minute + fit
    elif minute > 45:
        p = minute + fit
    else:
        p = minute
    goalList.append(goal)
    process[p]["goal"].append(k)

# ---- templates: e, tokens, text ----
T = {
    1: ([1, 0, 0, 0, 1, 0, 0, 1, 0], ["ao", "eg"], "角球混战中%s捅射破门，%s鞭长莫及"),
    2: ([0, 1, 0, 0, 0, 0, 0, 0, 0], ["ad", "eo"], "%s放倒%s，直接红牌"),
    3: ([0, 0, 1, 0, 0, 0, 0, 0, 0], ["ad"], "%s吃到黄牌"),
    4: ([0, 0, 0, 1, 0, 0, 0, 0, 0], ["ao"], "%s越位在先"),
    5: ([0, 0, 0, 0, 1, 0, 0, 0, 0], ["ao", "a"], "%s开出角球|%s头球攻门|皮球偏出"),
    6: ([0, 0, 0, 0, 0, 1, 0, 0, 0], ["ao", "eg"], "%s主罚任意球，%s稳稳抱住"),
    7: ([0, 0, 0, 0, 0, 0, 1, 0, 0], ["ad", "eo"], "%s拉倒了%s"),
    8: ([0, 0, 0, 0, 0, 0, 0, 1, 0], ["ao", "eg"], "%s射正，%s扑出"),
    9: ([0, 0, 0, 0, 0, 0, 0, 0, 1], ["ao"], "%s远射偏出"),
    10: ([0] * 9, ["an"], "%s在中场传递"),
    11: ([0] * 9, ["e", "en"], "%s为%s带球推进"),
}
ATTACKER_CHANCE = {1: 7000, 2: 4000, 3: 4000, 4: 9500, 5: 7000, 6: 7000, 7: 4000, 8: 7000, 9: 7000,
                   10: 4000, 11: 4000}

# Statistic names in the template's order: goals, red, yellow, offsides, corners, free kicks, fouls,
# shots on target, shots.
KEYS = ["goals", "red", "yellow", "offsides", "corners", "freekicks", "fouls", "sot", "shots"]
teams = {
    1: {"club": HOME_CLUB, "gk": playerGk, "o": playerOffencer, "d": playerDefencer},
    2: {"club": gtn, "gk": enemeyGk, "o": enemeyOffencer, "d": enemeyDefencer},
}

# ---- scene set-up ----
N = len(process)
R.srand48(SCENE_MICROS)
rate = {1: {}, 2: {}}
rate[1]["fouls"] = (R.lrand48() % 18 * 10000 + 50000) // N
rate[2]["fouls"] = (R.lrand48() % 18 * 10000 + 50000) // N
rate[1]["sot"] = ((R.lrand48() % 3 + hs + 2) * 10000) // N
rate[2]["sot"] = ((R.lrand48() % 3 + gs + 2) * 10000) // N
rate[1]["shots"] = ((R.lrand48() % 4 + hs + 8) * 10000) // N
rate[2]["shots"] = ((R.lrand48() % 4 + gs + 8) * 10000) // N
rate[1]["corners"] = (R.lrand48() % 16 * 10000) // N
rate[2]["corners"] = (R.lrand48() % 16 * 10000) // N
rate[1]["freekicks"] = (R.lrand48() % 6 * 10000 + 50000) // N
rate[2]["freekicks"] = (R.lrand48() % 6 * 10000 + 50000) // N
for s in (1, 2):
    rate[s].update(yellow=1000, red=100, offsides=700)
count = {s: {k: 0 for k in KEYS} for s in (1, 2)}
possession = {1: 50, 2: 50}
prev_ball, streak, flag = 50, 0, 50
sent_off = {1: set(), 2: set()}
lines = []


def hit(rate_value):
    return R.lrand48() % 10000 < rate_value


def other(side):
    return 2 if side == 1 else 1


def fill(text, slots):
    out, n, i = "", 0, 0
    while i < len(text):
        if text[i] == "%" and i + 1 < len(text) and text[i + 1] == "s":
            out += slots[n] if n < len(slots) else ""
            n += 1
            i += 2
        elif text[i] == "%" and i + 1 < len(text) and text[i + 1] == "%":
            out += "%"
            i += 2
        else:
            out += text[i]
            i += 1
    return out


index = -1
while True:
    if index == N - 1:
        lines.append((0, "比赛结束"))
        break
    r1 = 50 - R.lrand48() % 100
    r2 = 20 - R.lrand48() % 40
    index += 1
    b = process[index]["b"]
    flag = max(0, min(100, flag + max(-40, min(40, b + r1 - flag))))
    if b < prev_ball:
        if streak > 0:
            streak = 0
        streak -= 1
    elif b > prev_ball:
        if streak < 0:
            streak = 0
        streak += 1
    prev_ball = b
    if streak == 4:
        possession[1] += 1
        possession[2] -= 1
        streak = 0
    elif streak == -4:
        possession[2] += 1
        possession[1] -= 1
        streak = 0
    if index == 0:
        lines.append((0, "比赛开始"))
        continue
    cand = {1: None, 2: None}

    def mark(side, t):
        if cand[side] is None or t < cand[side]:
            cand[side] = t

    for s in (1, 2):
        if hit(rate[s]["fouls"]):
            count[s]["fouls"] += 1
            mark(s, 7)
            if hit(rate[s]["red"]):
                count[s]["red"] += 1
                mark(s, 2)
            elif hit(rate[s]["yellow"]):
                count[s]["yellow"] += 1
                mark(s, 3)
    for s in (1, 2):
        if hit(rate[s]["offsides"]):
            count[s]["offsides"] += 1
            mark(s, 4)
    for s in (1, 2):
        if hit(rate[s]["corners"]):
            count[s]["corners"] += 1
            mark(s, 5)
    for s in (1, 2):
        if hit(rate[s]["freekicks"]):
            count[s]["freekicks"] += 1
            mark(s, 6)
    for s in (1, 2):
        if hit(rate[s]["sot"]):
            count[s]["sot"] += 1
            count[s]["shots"] += 1
            mark(s, 8)
        elif hit(rate[s]["shots"]):
            count[s]["shots"] += 1
            mark(s, 9)
    scorer = {}
    for g in process[index]["goal"]:
        goal = goalList[g]
        s = 1 if goal["isPlayer"] else 2
        count[s]["sot"] += 1
        count[s]["shots"] += 1
        count[s]["goals"] += 1
        cand[s] = 1
        scorer[s] = goal["card"]
    if cand[1] == 1:
        side = 1
    elif cand[2] == 1:
        side = 2
    else:
        side = 2 if R.lrand48() % 10000 > 6500 else 1
    t = cand[side]
    if t is None:
        t = 10 if R.lrand48() % 2 == 1 else 11
    e, tokens, text = T[t]
    e = list(e)
    e[8] += e[7]
    if t == 1:
        e[0] -= 1
        e[7] -= 1
        e[8] -= 1
    elif 2 <= t <= 9:
        e[t - 1] -= 1
    for k in range(9):
        if e[k] > 0:
            count[side][KEYS[k]] += e[k]
    slots = [""] * 9
    used = set()
    for jj, code in enumerate(tokens):
        if jj == 0 and t == 1 and side in scorer:
            slots[0] = scorer[side]
            used.add(scorer[side])
            continue
        acting, opp = teams[side], teams[other(side)]
        if code == "ag":
            slots[jj] = acting["gk"]
        elif code == "eg":
            slots[jj] = opp["gk"]
        elif code == "an":
            slots[jj] = acting["club"]
        elif code == "en":
            slots[jj] = opp["club"]
        else:
            name_side = side if code[:1] == "a" else other(side)
            if len(code) > 1 and code[1] == "o":
                role = "o"
            elif len(code) > 1 and code[1] == "d":
                role = "d"
            else:
                role = "o" if R.lrand48() % 10000 < ATTACKER_CHANCE[t] else "d"
            names = teams[name_side][role]
            free = [n for n in names if n not in used and n not in sent_off[name_side]]
            if not free:
                continue
            while True:
                name = names[R.lrand48() % len(names)]
                if name in free:
                    break
            slots[jj] = name
            used.add(name)
            if jj == 0 and t == 2:
                sent_off[side].add(name)
    parts = [p for p in fill(text, slots).split("|") if p] or [""]
    for p in parts:
        lines.append((side, p))

out = ["entries %d fit %d" % (N, fit)]
out += ["%d %s" % l for l in lines]
out.append("score %d:%d" % (count[1]["goals"], count[2]["goals"]))
clock = index if index <= 45 else max(45, min(90, index - fit))
out.append("clock %d" % clock)
h, g = count[1], count[2]
out.append("射门/射正 %d/%d %d/%d" % (h["shots"], h["sot"], g["shots"], g["sot"]))
out.append("犯规/越位 %d/%d %d/%d" % (h["fouls"], h["offsides"], g["fouls"], g["offsides"]))
out.append("任意球 %d %d" % (h["freekicks"], g["freekicks"]))
out.append("角球 %d %d" % (h["corners"], g["corners"]))
out.append("黄牌/红牌 %d/%d %d/%d" % (h["yellow"], h["red"], g["yellow"], g["red"]))
out.append("控球时间 %d%% %d%%" % (possession[1], possession[2]))
out.append("goals")
for goal in goalList:
    out.append("%s %d'" % (goal["card"], goal["time"]) if goal["isPlayer"] else "%d' %s" % (goal["time"], goal["card"]))
print("\n".join(out))
