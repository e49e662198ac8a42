function check_dynare_functions()
% CHECK_DYNARE_FUNCTIONS  The exported functions model (functions.tarn) in
% Dynare: every rewritten or external function has the value of Octave's own
% function in the steady state, and its first-order response to the shock is
% the function's derivative (a central difference) times the response of x.
% Run in the folder of the exported files; Dynare must be on the path.
global M_ oo_
a = 0.5; rho = 0.9; sigma = 0.01;
x = a;
cases = {...
  'y_cot', @(x) cot(x);
  'y_sec', @(x) sec(x);
  'y_csc', @(x) csc(x);
  'y_acot', @(x) acot(x);
  'y_asec', @(x) asec(1+x);
  'y_acsc', @(x) acsc(1+x);
  'y_sinh', @(x) sinh(x);
  'y_cosh', @(x) cosh(x);
  'y_tanh', @(x) tanh(x);
  'y_coth', @(x) coth(x);
  'y_sech', @(x) sech(x);
  'y_csch', @(x) csch(x);
  'y_asinh', @(x) asinh(x);
  'y_acosh', @(x) acosh(1+x);
  'y_atanh', @(x) atanh(x);
  'y_acoth', @(x) acoth(1+x);
  'y_asech', @(x) asech(x);
  'y_acsch', @(x) acsch(x);
  'y_erfc', @(x) erfc(x);
  'y_heaviside', @(x) (x > 0.4) + 0.5*(x == 0.4);
  'y_gamma', @(x) gamma(1+x);
  'y_gammaln', @(x) gammaln(1+x);
  'y_beta', @(x) beta(1+x, 2);
  'y_betaln', @(x) betaln(1+x, 2);
  'y_psi', @(x) psi(1+x);
  'y_psi1', @(x) psi(1, 1+x);
  'y_airy', @(x) airy(x);
  'y_airy1', @(x) airy(1, x);
  };
f = fopen('functions_export.mod', 'w');
fprintf(f, '@#include "functions_dynare.mod"\na = %.17g;\nrho = %.17g;\nsigma = %.17g;\n', a, rho, sigma);
fprintf(f, '@#include "functions_dynare_shocks.mod"\ninitval;\n  z = 1;\n  x = %.17g;\n', x);
for i = 1:size(cases, 1)
  fprintf(f, '  %s = %.17g;\n', cases{i, 1}, 1.01 * feval(cases{i, 2}, x) + 0.01);
end
fprintf(f, 'end;\nsteady(tolf=1e-12);\nstoch_simul(order=1, irf=2, noprint, nograph);\n');
fclose(f);
dynare('functions_export', 'noclearall', 'nograph', 'nolog');
names = cellstr(M_.endo_names);
dx = oo_.irfs.x_eps(1);
h = 1e-5;
for i = 1:size(cases, 1)
  name = cases{i, 1};
  fun = cases{i, 2};
  value = oo_.steady_state(strcmp(names, name));
  if abs(value - fun(x)) > 1e-10 * max(1, abs(fun(x)))
    error('%s: Dynare has %.15g in the steady state, Octave %.15g', name, value, fun(x));
  end
  slope = (fun(x + h) - fun(x - h)) / (2 * h);
  field = [name '_eps'];
  response = 0;
  if isfield(oo_.irfs, field)
    irf = oo_.irfs.(field);
    response = irf(1);
  end
  if abs(response - slope * dx) > 1e-6 * max(abs(slope * dx), 1e-3 * dx)
    error('%s: first-order response %.10g, expected %.10g', name, response, slope * dx);
  end
end
fprintf('functions: %d rewritten or external functions agree with Octave''s\n', size(cases, 1));
end
