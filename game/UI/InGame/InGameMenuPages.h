#pragma once
// What the pause menu's mode pages fill on the pages they hold. The statistics, rules and score pages
// are the challenge interface's own; they take part by deriving from these, so the menu needs none of
// the challenge code.
class SessionStats;
struct ChallengeDescriptor;

class SessionStatsPage {
public:
    virtual void SetStats(const SessionStats& sessionStats) = 0;

protected:
    ~SessionStatsPage() = default;
};

class ChallengeRulesPage {
public:
    virtual void SetRules(const ChallengeDescriptor& challengeStats) = 0;

protected:
    ~ChallengeRulesPage() = default;
};

class ChallengeScoreRequirementsPage {
public:
    virtual void SetRequirements(const ChallengeDescriptor& challengeStats) = 0;

protected:
    ~ChallengeScoreRequirementsPage() = default;
};
