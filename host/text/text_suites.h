// The text suites: text frames as art, ranges of their stories, reflow suspension, and the expand
// suite that outlines text.
#pragma once

namespace host {
class HostApp;
class Suites;
}  // namespace host

namespace host::text {

void ProvideTextSuites(HostApp& app, Suites& suites);

}  // namespace host::text
