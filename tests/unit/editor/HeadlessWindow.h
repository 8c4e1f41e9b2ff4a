#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vexa::test
{

/** A window without a display: a top-level component on the desktop whose peer draws
    nowhere and stands far off any screen, where no mouse is.

    The framework gives a component its accessibility handler only inside a window (it
    asks for the window's handle), so this is what lets a test ask the handlers what a
    screen reader would hear, on any machine: Linux has no screen-reader bridge, but the
    handlers, the tree they form and the focus they follow are the framework's own, the
    same that answer Windows' UI Automation. Components inside it show and take the
    keyboard focus as in a real window. It holds the content without owning it, and lets
    go of it when it goes. */
class HeadlessWindow final : public juce::Component
{
public:
    explicit HeadlessWindow (juce::Component& contentToShow) : content (contentToShow)
    {
        setBounds (contentToShow.getLocalBounds().withPosition (30000, 30000));
        addAndMakeVisible (content);
        addToDesktop (0);
        setVisible (true);
    }

    ~HeadlessWindow() override
    {
        removeFromDesktop();
        removeChildComponent (&content);
    }

protected:
    juce::ComponentPeer* createNewPeer (int styleFlags, void*) override
    {
        return new Peer (*this, styleFlags);
    }

private:
    class Peer final : public juce::ComponentPeer
    {
    public:
        Peer (juce::Component& window, int styleFlags) : juce::ComponentPeer (window, styleFlags) {}

        void* getNativeHandle() const override                                { return (void*) this; }
        void setVisible (bool) override                                        {}
        void setTitle (const juce::String&) override                          {}
        void setBounds (const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
        juce::Rectangle<int> getBounds() const override                       { return bounds; }
        juce::Point<float> localToGlobal (juce::Point<float> p) override      { return p + bounds.getPosition().toFloat(); }
        juce::Point<float> globalToLocal (juce::Point<float> p) override      { return p - bounds.getPosition().toFloat(); }
        void setMinimised (bool) override                                     {}
        bool isMinimised() const override                                     { return false; }
        void setFullScreen (bool) override                                    {}
        bool isFullScreen() const override                                    { return false; }
        void setIcon (const juce::Image&) override                            {}
        bool contains (juce::Point<int> p, bool) const override               { return bounds.withZeroOrigin().contains (p); }
        OptionalBorderSize getFrameSizeIfPresent() const override             { return {}; }
        juce::BorderSize<int> getFrameSize() const override                   { return {}; }
        bool setAlwaysOnTop (bool) override                                   { return false; }
        void toFront (bool) override                                          {}
        void toBehind (juce::ComponentPeer*) override                         {}
        bool isFocused() const override                                       { return true; }
        void grabFocus() override                                             {}
        void repaint (const juce::Rectangle<int>&) override                   {}
        void performAnyPendingRepaintsNow() override                          {}
        void setAlpha (float) override                                        {}
        juce::StringArray getAvailableRenderingEngines() override             { return { "Software Renderer" }; }
        void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}

    private:
        juce::Rectangle<int> bounds;
    };

    juce::Component& content;
};

} // namespace vexa::test
