/*
 * Sets the permission in memory and skips the save once the key is already 1.
 */
#include "game/services/promo/CountryTest.h"

#include "game/utils/SavedKeys.h"

REGISTER_COMPONENT(CountryTest);

void CountryTest::StartCountryCheck() {
    isCountryAwailable = true;
    if (SavedKeys::Read(SavedKeys::CountryTest) != 1) SavedKeys::Write(SavedKeys::CountryTest, 1);
}
