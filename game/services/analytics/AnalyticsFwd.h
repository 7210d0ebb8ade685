#pragma once
// The analytics front's declaration, for headers that only hold one.
class SdkEventData;
template <class TEventData = SdkEventData> class AnalyticsController;
