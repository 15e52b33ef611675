#pragma once

// The analysis forms, the steps of the analysis page and which steps each form offers. The
// main window applies these rules to the tabs of its analysis page.

// The kind of analysis; the values travel as ints.
enum class AnalysisForm : int {
    Radionic = 0,
    Resonance = 1,
    FollowUp = 2,
    Picture = 3,
};

// The steps of the analysis page, one per tab ("1 Analyse-Form" ... "5 Glimora"); NoTab is
// what no tab maps to and is never applied.
enum class AnalysisStep : int {
    FormChoice = 0,
    NoTab = 1,
    Databases = 2,
    Configuration = 3,
    Results = 4,
    PictureAnalysis = 5,
};

// The steps after the form choice that a form offers.
struct AnalysisCapabilities
{
    bool noTabStep = false;
    bool databasesStep = false;
    bool configurationStep = false;
    bool resultsStep = false;
    bool pictureAnalysisStep = false;
};

// Which analysis tabs are enabled.
struct AnalysisTabsEnabled
{
    bool formChoice = true;
    bool databases = false;
    bool configuration = false;
    bool results = false;
    bool pictureAnalysis = false;
};

namespace AnalysisWorkflow {

// The capabilities of a form; every value outside the four forms offers nothing.
AnalysisCapabilities capabilitiesForForm(AnalysisForm form);
// The form choice is always allowed; the steps of the radionic and resonance pages need a
// chosen client; a step beyond the picture analysis is never allowed.
bool isStepAllowedForForm(AnalysisForm form, AnalysisStep step, bool hasClient);
// The requested step when it is allowed (NoTab never is), else the form's default step.
AnalysisStep normalizeStepForForm(AnalysisForm form, AnalysisStep requestedStep, bool hasClient);
// The tabs a form enables with or without a client.
AnalysisTabsEnabled enabledTabs(AnalysisForm form, bool hasClient);

} // namespace AnalysisWorkflow
