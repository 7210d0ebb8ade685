/*
 * Records runner events as text, in the order they arrive, so that a test can compare a whole
 * sequence with a list of strings. Each callback appends to one list; Moments returns a filtered
 * copy and leaves that list as it is.
 */
#pragma once
// A presenter that writes down every runner event it hears, one short text each.
#include "game/core/RunnerPresenter.h"

#include <string>
#include <vector>

struct RecordingPresenter : RunnerPresenter {
    std::vector<std::string> heard;
    // The answer HoldsResurrection gives; a test sets it to true to make the presenter hold the
    // resurrection.
    bool hold = false;

    void OnGameStart() override { heard.push_back("GameStart"); }
    void OnCharacterShown() override { heard.push_back("CharacterShown"); }
    void OnRunStart() override { heard.push_back("RunStart"); }
    void OnRunEnd() override { heard.push_back("RunEnd"); }
    void OnJump() override { heard.push_back("Jump"); }
    void OnLand() override { heard.push_back("Land"); }
    void OnSlide(float) override { heard.push_back("Slide"); }
    void OnSlideEnd() override { heard.push_back("SlideEnd"); }
    void OnTurn(int side) override { heard.push_back("Turn " + std::to_string(side)); }
    void OnLaneChange(float) override { heard.push_back("Lane"); }
    void OnSurface(int zone) override { heard.push_back("Surface " + std::to_string(zone)); }
    void OnStumble() override { heard.push_back("Stumble"); }
    // Any kind other than Front or Back is written as "Crush Fall", so a new enum value would
    // appear under that name too.
    void OnCrush(CrushKind k) override {
        heard.push_back(k == CrushKind::Front  ? "Crush Front"
                        : k == CrushKind::Back ? "Crush Back"
                                               : "Crush Fall");
    }
    // Type 2 while stumbling gives "Death 2 stumbling"; otherwise just "Death 2".
    void OnDeath(int type, bool stumbling) override {
        heard.push_back("Death " + std::to_string(type) + (stumbling ? " stumbling" : ""));
    }
    void OnMorphStart() override { heard.push_back("MorphStart"); }
    void OnMorphEnd() override { heard.push_back("MorphEnd"); }
    void OnResurrectionStart() override { heard.push_back("ResurrectionStart"); }
    bool HoldsResurrection() const override { return hold; }
    void OnResurrected() override { heard.push_back("Resurrected"); }

    // The events heard, without the per-frame ones (lane and surface), in order.
    std::vector<std::string> Moments() const {
        // "Lane" is compared whole, but surface events carry a zone number, so rfind at position 0
        // tests the prefix: "Surface 3" is dropped.
        std::vector<std::string> out;
        for (const std::string& h : heard)
            if (h != "Lane" && h.rfind("Surface", 0) != 0) out.push_back(h);
        return out;
    }
};
