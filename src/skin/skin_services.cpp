#include "skin/skin_services.h"

namespace {

// The unfilled services: every call does nothing (see the header).
TSkinFrameServices unfilledFrame;
TSkinControlServices unfilledControl;
TSkinFrameServices* frameServices = &unfilledFrame;
TSkinControlServices* controlServices = &unfilledControl;

}  // namespace

TSkinFrameServices& SkinFrameServices() { return *frameServices; }
void SetSkinFrameServices(TSkinFrameServices* services) { frameServices = services ? services : &unfilledFrame; }
TSkinControlServices& SkinControlServices() { return *controlServices; }
void SetSkinControlServices(TSkinControlServices* services) { controlServices = services ? services : &unfilledControl; }
