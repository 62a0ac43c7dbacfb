/*
 * Passes a button press straight on to the ad-mediation SDK.
 */
#include "game/services/MediationDebugger.h"

#include "game/sdk/AdMediationSdk.h"

void MediationDebugger::ShowMediationDebugger() {
    AdMediationSdk::ShowMediationDebugger();
}
