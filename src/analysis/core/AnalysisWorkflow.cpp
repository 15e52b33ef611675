/*
 * Answers which steps and tabs of the analysis page are open, from the form and the presence of a
 * client alone; no state is kept. The step rules build on capabilitiesForForm, and
 * normalizeStepForForm turns a refused step into one that can be shown. enabledTabs tests the form
 * directly, so a change to a form's steps has to be made in both places.
 */
#include "analysis/core/AnalysisWorkflow.h"

namespace AnalysisWorkflow {

AnalysisCapabilities capabilitiesForForm(AnalysisForm form)
{
    // The flags start as false, so a case sets only what its form offers.
    AnalysisCapabilities caps;
    switch (form) {
    case AnalysisForm::Radionic:
        caps.noTabStep = caps.databasesStep = caps.configurationStep = caps.resultsStep = true;
        break;
    case AnalysisForm::Resonance:
        caps.configurationStep = caps.resultsStep = true;
        break;
    case AnalysisForm::FollowUp:
        break;
    case AnalysisForm::Picture:
        caps.pictureAnalysisStep = true;
        break;
    }
    return caps;
}

bool isStepAllowedForForm(AnalysisForm form, AnalysisStep step, bool hasClient)
{
    const AnalysisCapabilities caps = capabilitiesForForm(form);
    switch (step) {
    case AnalysisStep::FormChoice:
        return true;
    case AnalysisStep::NoTab:
        return hasClient && caps.noTabStep;
    case AnalysisStep::Databases:
        return hasClient && caps.databasesStep;
    case AnalysisStep::Configuration:
        return hasClient && caps.configurationStep;
    case AnalysisStep::Results:
        return hasClient && caps.resultsStep;
    case AnalysisStep::PictureAnalysis:
        // The picture analysis is the one step beyond the form choice that needs no client.
        return caps.pictureAnalysisStep;
    }
    return false;
}

AnalysisStep normalizeStepForForm(AnalysisForm form, AnalysisStep requestedStep, bool hasClient)
{
    // NoTab is excluded here because isStepAllowedForForm accepts it for a radionic form with a
    // client; such a request ends at Configuration.
    if (requestedStep != AnalysisStep::NoTab && isStepAllowedForForm(form, requestedStep, hasClient))
        return requestedStep;
    if (form == AnalysisForm::Picture)
        return AnalysisStep::PictureAnalysis;
    if (hasClient && (form == AnalysisForm::Radionic || form == AnalysisForm::Resonance))
        return AnalysisStep::Configuration;
    // Reached by a follow-up, and by radionic or resonance without a client.
    return AnalysisStep::FormChoice;
}

AnalysisTabsEnabled enabledTabs(AnalysisForm form, bool hasClient)
{
    AnalysisTabsEnabled tabs;
    const bool radionic = form == AnalysisForm::Radionic;
    const bool resonance = form == AnalysisForm::Resonance;
    tabs.databases = hasClient && radionic;
    tabs.configuration = tabs.results = hasClient && (radionic || resonance);
    tabs.pictureAnalysis = form == AnalysisForm::Picture;
    return tabs;
}

} // namespace AnalysisWorkflow
