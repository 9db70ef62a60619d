// The screens of the two poem modules: poem songs (637) and recited poems
// (638). Each is the shared screen with its module's descriptor, under the
// class name that scripts and the event log know, and holds its arguments.
#pragma once

#include "app/Sence.h"
#include "poems/PoemGameSence.h"
#include "poems/PoemGateSence.h"
#include "poems/PoemModuleDescriptor.h"
#include "poems/PoemPlaySetSence.h"

class Game637GateSence : public Sence<Game637GateSence, PoemGateSence> {
public:
    static constexpr const char* kClassName = "Game637GateSence";
    static lark::Scene* createScene() { return sceneWithNewScreen(); }

private:
    friend class Sence<Game637GateSence, PoemGateSence>;
    Game637GateSence() : Sence(kPoemSongModule) {}
};

class Game637GameSence : public Sence<Game637GameSence, PoemGameSence> {
public:
    static constexpr const char* kClassName = "Game637GameSence";
    // The poem shown.
    static int shiCiId;
    static lark::Scene* createScene(int id);

private:
    friend class Sence<Game637GameSence, PoemGameSence>;
    Game637GameSence() : Sence(kPoemSongModule, shiCiId) {}
};

class Game637PlaySetSence : public Sence<Game637PlaySetSence, PoemPlaySetSence> {
public:
    static constexpr const char* kClassName = "Game637PlaySetSence";
    // The poem to return to.
    static int id;
    static lark::Scene* createScene(int id);

private:
    friend class Sence<Game637PlaySetSence, PoemPlaySetSence>;
    Game637PlaySetSence() : Sence(kPoemSongModule, id) {}
};

class Game638GateSence : public Sence<Game638GateSence, PoemGateSence> {
public:
    static constexpr const char* kClassName = "Game638GateSence";
    static lark::Scene* createScene() { return sceneWithNewScreen(); }

private:
    friend class Sence<Game638GateSence, PoemGateSence>;
    Game638GateSence() : Sence(kRecitedPoemModule) {}
};

class Game638GameSence : public Sence<Game638GameSence, PoemGameSence> {
public:
    static constexpr const char* kClassName = "Game638GameSence";
    // The poem shown.
    static int shiCiId;
    static lark::Scene* createScene(int id);

private:
    friend class Sence<Game638GameSence, PoemGameSence>;
    Game638GameSence() : Sence(kRecitedPoemModule, shiCiId) {}
};

class Game638PlaySetSence : public Sence<Game638PlaySetSence, PoemPlaySetSence> {
public:
    static constexpr const char* kClassName = "Game638PlaySetSence";
    // The poem to return to.
    static int id;
    static lark::Scene* createScene(int id);

private:
    friend class Sence<Game638PlaySetSence, PoemPlaySetSence>;
    Game638PlaySetSence() : Sence(kRecitedPoemModule, id) {}
};
